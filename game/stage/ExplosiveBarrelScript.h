#pragma once
#include "engine/routine/Routine.h"
#include "game/core/pools/PoolItem.h"

namespace drennvale {

// An explosive barrel: set off by shots, missile blasts and other barrels; its blast pushes bodies, sets
// off barrels, knocks targets down and takes a share of nearby enemies' health. It never hurts the player.
class ExplosiveBarrelScript : public engine::Kestrane {
public:
    bool exploding = false;
    float minTime = 0.05f;
    float maxTime = 0.25f;
    float explosionForce = 4000;

    void OnEnable() override { exploding = false; }
    // Nothing when already set off.
    void Explode();

private:
    engine::Routine Blast();
};

}  // namespace drennvale
