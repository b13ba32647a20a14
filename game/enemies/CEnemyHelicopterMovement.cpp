/*
 * Each call to AnimateMovement advances one clock and sets the body's local rotation and position
 * outright, so no error builds up on the transform. The tilt comes from the velocity, the wobble
 * and the bob from the clock alone, so a hovering body still moves.
 */
#include "game/enemies/CEnemyHelicopterMovement.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace drennvale {

namespace {
constexpr float kNoiseRate = 0.5f;   // noise lattice units per second
constexpr float kWobbleDegrees = 5;  // full span of the wobble
constexpr float kBobRate = 2;        // radians per second
constexpr float kBobHeight = 0.1f;   // units
}  // namespace

engine::Quaternion CEnemyHelicopterMovement::Wobble(float seconds) {
    // Noise of about 0 to 1 is centred first: 0.5 gives no wobble, 1 gives 2.5 degrees.
    const float x = (engine::Mathf::PerlinNoise(seconds * kNoiseRate, 0) - 0.5f) * kWobbleDegrees;
    const float z = (engine::Mathf::PerlinNoise(0, seconds * kNoiseRate) - 0.5f) * kWobbleDegrees;
    return engine::Quaternion::Euler(x, 0, z);
}

void CEnemyHelicopterMovement::AnimateMovement(float dt, const engine::Vector3& /*angularVelocity*/,
                                               const engine::Vector3& velocity) {
    timer += dt;
    engine::Transform* body = targetTransform.get();
    if (!body) return;
    // The perpendicular is in world space, but the body takes a local rotation, hence the
    // conversion. A velocity of length 0.5 tilts by 10 degrees.
    const engine::Vector3 axis = transform()->InverseTransformDirection(GetRightVector(velocity.normalized()));
    const engine::Quaternion tilt = engine::Quaternion::AngleAxis(attackAngle * velocity.magnitude(), axis);
    body->SetLocalRotation(tilt * Wobble(timer));
    body->SetLocalPosition(engine::Vector3::up * (std::sin(timer * kBobRate) * kBobHeight));
}

}  // namespace drennvale
