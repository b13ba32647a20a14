#pragma once
#include "engine/render/PreviewDrawer.h"
#include "engine/routine/Routine.h"
#include "game/core/pools/PoolItem.h"

namespace drennvale {

// An explosive barrel: set off by shots, missile blasts and other barrels; its blast pushes bodies, sets
// off barrels, knocks targets down and takes a share of nearby enemies' health. It never hurts the player.
class ExplosiveBarrelScript : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    bool exploding = false;
    float minTime = 0.05f;
    float maxTime = 0.25f;
    float explosionForce = 4000;

    void OnEnable() override { exploding = false; }
    // Nothing when already set off.
    void Explode();
    // The blast sphere of the run's barrel radius.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;

private:
    engine::Routine Blast();
};

}  // namespace drennvale
