#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/enemies/IEnemyAnimation.h"

namespace engine {
class Transform;
}

namespace drennvale {

// A helicopter's body animation: the body tilts forward along its travel by its share of the top speed,
// wobbles on noise and bobs up and down.
class CEnemyHelicopterMovement : public engine::Kestrane, public IEnemyAnimation {
public:
    engine::Ref<engine::Transform> targetTransform;  // the body part that tilts and bobs
    float attackAngle = 20;                          // degrees of forward tilt at full speed
    float timer = 0;                                 // seconds of animation

    // The horizontal right-hand perpendicular of a direction.
    static engine::Vector3 GetRightVector(const engine::Vector3& n) { return {n.z, n.y, -n.x}; }
    // The noise wobble after `seconds` of animation.
    static engine::Quaternion Wobble(float seconds);

    void AnimateMovement(float dt, const engine::Vector3& angularVelocity, const engine::Vector3& velocity) override;
    void SimulatorSetup() override {}
};

}  // namespace drennvale
