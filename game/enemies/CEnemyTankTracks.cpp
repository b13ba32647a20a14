/*
 * AnimateMovement turns speed and turn rate into one step per side, and that step drives both the
 * side's texture scroll and its wheels, which keeps them in time.
 */
#include "game/enemies/CEnemyTankTracks.h"

#include "engine/graphics/Renderer.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace drennvale {

namespace {

// Scrolls one track by twice its step; the offset wraps to 0 before it reaches a whole texture either way.
void Scroll(const engine::MaterialPtr& track, engine::Vector2& offset, float step) {
    // A side without a track renderer has no material; its wheels still spin.
    if (!track) return;
    offset.y += 2 * step;
    // The remainder is dropped: 0.9 with a step of 0.06 would be 1.02 and becomes 0.
    if (offset.y >= 1 || offset.y <= -1) offset.y = 0;
    track->SetMainTextureOffset(offset);
}

void Spin(const std::vector<engine::Ref<engine::Transform>>& wheels, float step) {
    for (const engine::Ref<engine::Transform>& wheel : wheels)
        if (engine::Transform* w = wheel.get())
            w->Rotate(engine::Vector3::right, step * CEnemyTankTracks::kWheelDegreesPerStep);
}

}  // namespace

void CEnemyTankTracks::Awake() {
    if (engine::Renderer* renderer = leftTrackRenderer.get()) leftTrack = renderer->material();
    if (engine::Renderer* renderer = rightTrackRenderer.get()) rightTrack = renderer->material();
}

void CEnemyTankTracks::AnimateMovement(float dt, const engine::Vector3& angularVelocity,
                                       const engine::Vector3& velocity) {
    const float speed = velocity.magnitude();
    // Speed has no sign, so only turning can run a side backwards: at speed 0 and turn rate 1, the
    // left side moves at 0.5 and the right at -0.5.
    const float turn = angularVelocity.y * 0.5f;
    const float leftStep = (speed + turn) * dt;
    const float rightStep = (speed - turn) * dt;
    Scroll(leftTrack, leftOffset, leftStep);
    Scroll(rightTrack, rightOffset, rightStep);
    Spin(leftWheels, leftStep);
    Spin(rightWheels, rightStep);
}

}  // namespace drennvale
