#pragma once
#include <vector>

#include "game/core/pools/PoolBase.h"
#include "game/data/StageData.h"

namespace drennvale {

// The box colliders a stage layout places as cover and walls.
class CollidersPool : public PoolBase<CollidersPool> {
public:
    CollidersPool() { activeColliders.reserve(32); }

    // Handed out for the current stage.
    std::vector<engine::Ref<PoolItem>> activeColliders;

    // The next box of the ring, placed, sized and put on the cover layer or the default one.
    void SpawnCollider(const ColliderData& data);
    void HideActiveColliders();
};

}  // namespace drennvale
