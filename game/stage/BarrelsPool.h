#pragma once
#include <vector>

#include "game/core/pools/PoolBase.h"
#include "game/data/StageData.h"

namespace drennvale {

// The stage's barrels; remembers the placed ones so that blasts can find them.
class BarrelsPool : public PoolBase<BarrelsPool> {
public:
    BarrelsPool() { activeBarrels.reserve(32); }
    // Placed since the last hide; exploded barrels stay listed.
    std::vector<engine::Ref<PoolItem>> activeBarrels;

    // The next barrel of the ring at the entry's place.
    void SpawnBarrel(const GenericObjectData& data) {
        if (PoolItem* item = OnShowPoolItem(
                data.position, engine::Quaternion::Euler(data.rotation.x, data.rotation.y, data.rotation.z)))
            activeBarrels.emplace_back(item);
    }
    void HideAllBarrels() {
        for (auto& barrel : activeBarrels)
            if (PoolItem* item = barrel.get()) item->SetActive(false);
        activeBarrels.clear();
    }
};

// The stage's shooting targets, likewise.
class TargetsPool : public PoolBase<TargetsPool> {
public:
    TargetsPool() { activeTargets.reserve(32); }
    std::vector<engine::Ref<PoolItem>> activeTargets;

    void SpawnTarget(const GenericObjectData& data) {
        if (PoolItem* item = OnShowPoolItem(
                data.position, engine::Quaternion::Euler(data.rotation.x, data.rotation.y, data.rotation.z)))
            activeTargets.emplace_back(item);
    }
    void HideAllTargets() {
        for (auto& target : activeTargets)
            if (PoolItem* item = target.get()) item->SetActive(false);
        activeTargets.clear();
    }
};

}  // namespace drennvale
