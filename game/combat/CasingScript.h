#pragma once
#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/core/pools/PoolItem.h"

namespace engine {
class Rigidbody;
}

namespace drennvale {

// One ejected shell casing, a pooled effect: thrown out with a random push and spin each time it is taken
// from its pool, it tumbles, clinks once and hides itself after a fixed time.
class CasingScript : public engine::Kestrane {
public:
    float minimumXForce = 0, maximumXForce = 0;
    float minimumYForce = 0, maximumYForce = 0;
    float minimumZForce = 0, maximumZForce = 0;
    float minimumRotation = 0, maximumRotation = 0;
    float despawnTime = 1;
    float speed = 2500;  // tumble rate, degrees per second
    engine::Ref<engine::Rigidbody> _rb;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Routine RemoveCasing();
    engine::Routine PlaySound();
};

}  // namespace drennvale
