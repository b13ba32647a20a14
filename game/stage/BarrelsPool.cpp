/*
 * Places pooled barrels and targets from layout data and puts them away again. Both pools share
 * the two helpers below, which keep each pool's list in step with what it has shown.
 */
#include "game/stage/BarrelsPool.h"

#include "engine/math/Quaternion.h"
#include "game/data/StageData.h"

namespace drennvale {
namespace {

// A null item is passed on to the caller but never listed.
PoolItem* Place(PoolItem* item, std::vector<engine::Ref<PoolItem>>& placed) {
    if (item) placed.emplace_back(item);
    return item;
}

// An item destroyed in the meantime reads as null and is skipped; the list is emptied either way.
void Hide(std::vector<engine::Ref<PoolItem>>& placed) {
    for (const auto& item : placed)
        if (PoolItem* live = item.get()) live->SetActive(false);
    placed.clear();
}

}  // namespace

PoolItem* BarrelsPool::SpawnBarrel(const GenericObjectData& data) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(data.rotation.x, data.rotation.y, data.rotation.z);
    return Place(OnShowPoolItem(data.position, rotation), activeBarrels);
}

void BarrelsPool::HideAllBarrels() { Hide(activeBarrels); }

PoolItem* TargetsPool::SpawnTarget(const GenericObjectData& data) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(data.rotation.x, data.rotation.y, data.rotation.z);
    return Place(OnShowPoolItem(data.position, rotation), activeTargets);
}

void TargetsPool::HideAllTargets() { Hide(activeTargets); }

}  // namespace drennvale
