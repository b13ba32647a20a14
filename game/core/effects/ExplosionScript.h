#pragma once
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"

namespace drennvale {

// Deactivates its object `despawnTime` seconds of game time after each enable: pooled explosions go
// back to their pool this way.
class ExplosionScript : public engine::Kestrane {
public:
    float despawnTime = 10;

    void OnEnable() override;

private:
    engine::Routine Despawn();
};

}  // namespace drennvale
