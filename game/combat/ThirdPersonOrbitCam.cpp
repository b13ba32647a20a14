/*
 * Builds the camera pose each frame from yaw, pitch and two offsets: the pivot offset turns with
 * yaw only, the camera offset with yaw and pitch. Update settles the angles first (drag, pitch
 * limits, recoil, direction lock, horizontal clamp), because the wall test and the final position
 * both use rotations made from them. The offset and field of view setters only change targets,
 * which Update eases towards over several frames. Start must have found the player, or Update
 * leaves the camera where it is.
 */
#include "game/combat/ThirdPersonOrbitCam.h"

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InputDrag.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace drennvale {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

// Caps the length of the drag vector, not each axis, so a fast diagonal drag keeps its direction.
constexpr float kMaxDrag = 3.0f;
constexpr float kRecoilGain = 10.0f;
constexpr float kRecoilDecay = 5.0f;
constexpr float kWallStep = 0.5f;
constexpr float kMaxCameraDistance = 1000.0f;  // a camera offset beyond this is bad data

}  // namespace

void ThirdPersonOrbitCam::Start() {
    Game* game = Game::Instance();
    // Without a health component in the game, a player set beforehand is kept.
    if (CPlayerHealth* health = game->player.get()) player = health->transform();
    cam = transform();
    m_Camera = GetComponent<engine::Camera>();
    if (!player) {
        engine::Log::Error("ThirdPersonOrbitCam> no player to follow");
        return;
    }
    m_Controller = player->gameObject()->GetComponent<CPlayerController>();
    m_PlayerCapsule = player->gameObject()->GetComponent<engine::CapsuleCollider>();

    const Vector3 playerPos = player->position();
    cam->SetPosition(playerPos + pivotOffset + camOffset);
    cam->SetRotation(Quaternion::identity);
    relCameraPos = cam->position() - playerPos;
    // Fixed here as the reach of the cast from camera to player. The default offsets add up to
    // (0.4, 1.5, -2), about 2.53 long, which leaves a reach of about 2.03.
    relCameraPosMag = relCameraPos.magnitude() - 0.5f;

    smoothPivotOffset = targetPivotOffset = pivotOffset;
    smoothCamOffset = targetCamOffset = camOffset;
    if (engine::Camera* camera = m_Camera.get()) defaultFOV = camera->fieldOfView;
    targetFOV = defaultFOV;
    // Starting from the player's yaw makes the first Update look the way the player faces; the
    // identity rotation above lasts only until then.
    angleH = player->eulerAngles().y;
    targetMaxVerticalAngle = maxVerticalAngle;
}

bool ThirdPersonOrbitCam::FirePressed() const {
    const GUIFireBtn* button = GUIFireBtn::Instance();
    return button && button->Pressed();
}

void ThirdPersonOrbitCam::Update() {
    engine::Transform* target = player.get();
    engine::Transform* self = cam.get();
    if (!target || !self) return;
    const float dt = engine::Time::deltaTime();
    const bool firing = FirePressed();

    // The view turns only while the player is in cover (ducked or aiming), never while running.
    const CPlayerController* controller = m_Controller.get();
    if (InputDrag::AimHold && controller && controller->IsCovering()) {
        const Game* game = Game::Instance();
        const float gain = firing ? game->camDragSpeedFire : game->camDragSpeedIdle;
        Vector2 d = Vector2::ClampMagnitude(InputDrag::aimAxis, kMaxDrag);
        // The factor is 1 at 60 frames per second and 2 at 30, so a steady axis turns the view at
        // the same speed at either rate.
        if (!InputDrag::UseOldInput()) d *= 60.0f * dt;
        angleH += d.x * horizontalAimingSpeed * gain;
        angleV += d.y * verticalAimingSpeed * gain;
    }

    angleV = Mathf::Clamp(angleV, minVerticalAngle, targetMaxVerticalAngle);
    // Recoil is added after the clamp so it may lift the view past the upper limit.
    angleV = Mathf::LerpAngle(angleV, angleV + recoilAngle, kRecoilGain * dt);
    currentAngleVExtra = Mathf::Lerp(currentAngleVExtra, firing ? AngleVExtra : 0.0f, smooth * dt);

    // Last frame's lock angle is taken out before the new one goes in, so only the change turns
    // the view and the player's own drag survives. With a yaw of 50 and a lock angle going from 10
    // to 12, the yaw becomes 40, then 52.
    if (firstDirection != Vector3::zero) {
        angleH -= deltaH;
        UpdateLockAngle();
        angleH += deltaH;
    }
    if (forwardHorizontalRef != Vector3::zero) ClampHorizontal();

    const Quaternion yawRot = YawRotation();
    const Quaternion aimRot = AimRotation();
    self->SetRotation(aimRot);

    if (engine::Camera* camera = m_Camera.get()) camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, targetFOV, dt);

    const Vector3 playerPos = target->position();
    // The wall test uses the target offsets, not the smoothed ones, so the camera eases towards a
    // distance already tested for where the blend will end. Only z is shortened.
    const float z = ClearViewZ(targetPivotOffset, targetCamOffset);
    smoothPivotOffset = Vector3::Lerp(smoothPivotOffset, targetPivotOffset, smooth * dt);
    smoothCamOffset = Vector3::Lerp(smoothCamOffset, Vector3(targetCamOffset.x, targetCamOffset.y, z), smooth * dt);
    self->SetPosition(playerPos + yawRot * smoothPivotOffset + aimRot * smoothCamOffset);

    // Fades after use, so a new recoil acts at full strength in its first frame. A recoil of 2
    // lasts 0.4 seconds and lifts the pitch by roughly 4 degrees in all, until the next clamp cuts
    // what exceeds the limit.
    recoilAngle = Mathf::MoveTowardsAngle(recoilAngle, 0.0f, kRecoilDecay * dt);
}

Quaternion ThirdPersonOrbitCam::YawRotation() const { return Quaternion::Euler(0.0f, angleH, 0.0f); }

Quaternion ThirdPersonOrbitCam::AimRotation() const {
    // The pitch is negated because angleV grows upwards while this Euler angle grows downwards: an
    // angleV of 10 with an extra of 2 gives -8, a view 8 degrees up.
    return Quaternion::Euler(currentAngleVExtra - angleV, angleH, 0.0f);
}

float ThirdPersonOrbitCam::ClearViewZ(const Vector3& pivot, const Vector3& offset) const {
    // An offset in front of the pivot is returned untested; the walk only covers positions behind
    // it.
    if (offset.z > 0.0f) return offset.z;
    // An offset so far back that the steps could not move it (or not finite) would never end the walk.
    if (!(offset.z > -kMaxCameraDistance)) {
        engine::Log::Error("ThirdPersonOrbitCam: camera offset z ", offset.z, " is out of range");
        return 0.0f;
    }
    const Vector3 base = player->position() + YawRotation() * pivot;
    const Quaternion aimRot = AimRotation();
    // From -2 the walk tries -2, -1.5, -1, -0.5 and 0. From -1.8 its last try is -0.3, since the
    // next step would be 0.2.
    float z = offset.z;
    // Stops at the first clear spot, or at 0 when the steps land on it; when they step over 0 the last
    // one tried is kept.
    for (float candidate = offset.z; candidate <= 0.0f; candidate += kWallStep) {
        z = candidate;
        if (DoubleViewingPosCheck(base + aimRot * Vector3(offset.x, offset.y, candidate), Mathf::Abs(candidate)) ||
            candidate == 0.0f)
            break;
    }
    return z;
}

Vector3 ThirdPersonOrbitCam::GetFutureCameraPosition(const Vector3& newPivotOffset, const Vector3& newCamOffset) const {
    // ClearViewZ dereferences the player, so this guard has to come first.
    if (!player) return cam ? cam->position() : Vector3::zero;
    const float z = ClearViewZ(newPivotOffset, newCamOffset);
    return player->position() + YawRotation() * newPivotOffset +
           AimRotation() * Vector3(newCamOffset.x, newCamOffset.y, z);
}

float ThirdPersonOrbitCam::GetCurrentPivotMagnitude(const Vector3& finalPivotOffset) const {
    // Falls to 0 as the smoothed pivot reaches the given offset.
    return (finalPivotOffset - smoothPivotOffset).magnitude();
}

bool ThirdPersonOrbitCam::DoubleViewingPosCheck(const Vector3& checkPos, float reach) const {
    const engine::CapsuleCollider* capsule = m_PlayerCapsule.get();
    // Aims at three quarters of the capsule's height, 1.5 above the player's position for a height
    // of 2. Without a capsule the focus is that position itself.
    const float playerFocusHeight = capsule ? capsule->height() * 0.75f : 0.0f;
    return ViewingPosCheck(checkPos, playerFocusHeight) && ReverseViewingPosCheck(checkPos, playerFocusHeight, reach);
}

// Triggers are left out of the casts: a trigger volume must neither pull the camera in nor hide a wall
// behind it.
bool ThirdPersonOrbitCam::ViewingPosCheck(const Vector3& checkPos, float deltaPlayerHeight) const {
    const Vector3 focus = player->position() + Vector3::up * deltaPlayerHeight;
    RaycastHit hit;
    if (engine::Physics::SphereCast(checkPos, kViewRadius, focus - checkPos, hit, relCameraPosMag, kViewMask,
                                    engine::QueryTriggerInteraction::Ignore)) {
        const engine::Collider* collider = hit.collider.get();
        // The mask includes the player, so a hit on the player's own transform counts as a clear
        // view.
        if (hit.transform() != player.get() && collider && !collider->isTrigger()) return false;
    }
    return true;
}

bool ThirdPersonOrbitCam::ReverseViewingPosCheck(const Vector3& checkPos, float deltaPlayerHeight,
                                                 float maxDistance) const {
    const Vector3 origin = player->position() + Vector3::up * deltaPlayerHeight;
    RaycastHit hit;
    if (engine::Physics::SphereCast(origin, kViewRadius, checkPos - origin, hit, maxDistance, kViewMask,
                                    engine::QueryTriggerInteraction::Ignore)) {
        const engine::Collider* collider = hit.collider.get();
        const engine::Transform* hitTransform = hit.transform();
        // The camera's own transform is excused too, as this cast runs towards the spot being
        // tested.
        if (hitTransform != player.get() && hitTransform != transform() && collider && !collider->isTrigger())
            return false;
    }
    return true;
}

void ThirdPersonOrbitCam::LockOnDirection(const Vector3& direction) {
    // The reference direction is taken once and kept until unlocked; a purely vertical direction
    // leaves it zero and the lock off.
    if (firstDirection == Vector3::zero) firstDirection = Vector3(direction.x, 0.0f, direction.z);
    // Each call moves only part of the way, about 0.025 at 60 frames per second with the default
    // smoothing, so the caller must keep calling for the view to come round.
    directionToLock = Vector3::Lerp(directionToLock, direction, smooth * 0.15f * engine::Time::deltaTime());
}

void ThirdPersonOrbitCam::UnlockOnDirection() {
    // The yaw is not touched, so the view stays where the lock had turned it.
    deltaH = 0.0f;
    firstDirection = directionToLock = Vector3::zero;
}

void ThirdPersonOrbitCam::UpdateLockAngle() {
    directionToLock.y = 0.0f;
    const float a = Vector3::Angle(firstDirection, directionToLock);
    // Angle has no sign, so the cross product supplies the side: from (0, 0, 1) to (1, 0, 0) its y
    // is 1 and the result is +90.
    deltaH = Vector3::Cross(firstDirection, directionToLock).y < 0.0f ? -a : a;
}

void ThirdPersonOrbitCam::ToggleClampHorizontal(float LeftAngle, float RightAngle, const Vector3& fwd) {
    forwardHorizontalRef = fwd;
    leftRelHorizontalAngle = LeftAngle;
    rightRelHorizontalAngle = RightAngle;
}

void ThirdPersonOrbitCam::ClampHorizontal() {
    // Update sets the new rotation after this call, so the forward used here is still that of the
    // previous frame.
    Vector3 f = cam->forward();
    f.y = 0.0f;
    const float sign = Vector3::Cross(f, forwardHorizontalRef).y < 0.0f ? -1.0f : 1.0f;
    const float a = Vector3::Angle(f, forwardHorizontalRef) * sign;
    const float h = Mathf::Clamp(InputDrag::aimAxis.x, -1.0f, 1.0f) * horizontalAimingSpeed;
    // Only a drag leading further out is countered; one leading back towards the reference passes.
    if ((sign < 0.0f && a < leftRelHorizontalAngle && h > 0.0f) || (h < 0.0f && a > rightRelHorizontalAngle))
        angleH -= h;
}

void ThirdPersonOrbitCam::SetTargetOffsets(const Vector3& newPivotOffset, const Vector3& newCamOffset) {
    targetPivotOffset = newPivotOffset;
    targetCamOffset = newCamOffset;
}

void ThirdPersonOrbitCam::ResetTargetOffsets() {
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
}

}  // namespace drennvale
