#pragma once
#include <vector>

#include "game/core/pools/PoolBase.h"

namespace drennvale {

struct GenericObjectData;

// The stage's barrels; remembers the placed ones so that blasts can find them.
class BarrelsPool : public PoolBase<BarrelsPool> {
public:
    BarrelsPool() { activeBarrels.reserve(32); }
    // Placed since the last hide; exploded barrels stay listed.
    std::vector<engine::Ref<PoolItem>> activeBarrels;

    // Shows the next barrel of the ring at the layout's position and Euler rotation (degrees).
    PoolItem* SpawnBarrel(const GenericObjectData& data);
    void HideAllBarrels();
};

// The stage's shooting targets, likewise.
class TargetsPool : public PoolBase<TargetsPool> {
public:
    TargetsPool() { activeTargets.reserve(32); }
    std::vector<engine::Ref<PoolItem>> activeTargets;

    PoolItem* SpawnTarget(const GenericObjectData& data);
    void HideAllTargets();
};

}  // namespace drennvale
