/*
 * Runs the player as a small state machine: run to cover, crouch there, rise to aim while the fire
 * button is held, and drop back on release. Update does the work of the current state each frame,
 * while ChangeState does the one-time work of entering one and keeps animator, camera and
 * colliders in step with it. Entering the running state picks the cover by a ray along the
 * player's forward axis, so position and rotation must be right before that. The target found
 * there is what the running, covering and aiming states hold to.
 */
#include "game/combat/CPlayerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace drennvale {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr float kGroundProbeUp = 0.5f;
constexpr float kGroundProbeLength = 3.0f;
// As a bit mask, -5 is every layer except bit 2.
constexpr int kAllButIgnoreRaycast = -5;
constexpr float kAimAssistAngle = 30.0f;
constexpr float kFarAimDistance = 1000.0f;
constexpr float kMaxExtraAngle = 5.0f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

void CPlayerController::Awake() {
    _animator = GetComponent<engine::Animator>();
    shootBehaviour = GetComponent<ShootBehaviour>();
    SetFloat(crouchFloat, 1.0f);
}

// Without a button on the scene this counts as not pressed, so the player stays in cover.
bool CPlayerController::FirePressed() const {
    const GUIFireBtn* button = GUIFireBtn::Instance();
    return button && button->Pressed();
}

// Without an animator the write is skipped, and the state machine runs on unaffected.
void CPlayerController::SetBool(int hash, bool value) {
    if (engine::Animator* animator = _animator.get()) animator->SetBool(hash, value);
}

void CPlayerController::SetFloat(int hash, float value) {
    if (engine::Animator* animator = _animator.get()) animator->SetFloat(hash, value);
}

// Places the player and sends it off to the next cover. The transform is set first because
// entering the running state casts its ray from this position and along this rotation.
void CPlayerController::SetPosition(const Vector3& pos, const Quaternion& rot) {
    transform()->SetPosition(pos);
    transform()->SetRotation(rot);
    ChangeState(PlayerState::Running);
}

void CPlayerController::Update() {
    engine::Transform* self = transform();
    const float dt = engine::Time::deltaTime();
    switch (m_State) {
        case PlayerState::Running: {
            self->SetPosition(Vector3::MoveTowards(self->position(), targetPosition, kRunSpeed * dt));
            // Height is left out of the arrival test, and the squared limit of 0.01 means within
            // 0.1 units.
            const Vector3 offset = Flat(targetPosition - self->position());
            // A target behind the player (it ran past, or started too close) counts as reached.
            if (offset.sqrMagnitude() < 0.01f || Vector3::Dot(Vector3::Normalize(offset), self->forward()) < 0.0f)
                ChangeState(PlayerState::Covering);
            break;
        }
        case PlayerState::Covering:
            // Set again each frame, which holds the player on the cover point while it turns.
            self->SetPosition(targetPosition);
            // A fixed factor per frame, not scaled by time.
            self->SetRotation(Quaternion::Slerp(self->rotation(), targetRotation, orientationSmooth));
            if (FirePressed()) ChangeState(PlayerState::Aiming);
            break;
        case PlayerState::Aiming:
            self->SetPosition(targetPosition);
            TurnTowardsCamera();
            if (ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance())
                cam->SetTargetOffsets(aimPivotOffset, aimCamOffset);
            // Checked after the aiming offsets are set, because the change back to cover resets
            // them and must have the last word.
            if (!FirePressed()) ChangeState(PlayerState::Covering);
            break;
        case PlayerState::Death: break;
    }
}

void CPlayerController::TurnTowardsCamera() {
    const ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    if (!cam) return;
    engine::Transform* self = transform();
    // Only the camera's horizontal angle is followed, so the body stays upright when the view
    // tilts.
    const Quaternion goal = Quaternion::Euler(0.0f, cam->angleH, 0.0f);
    // The remaining angle is part of the blend factor: with 40 degrees left it is twice as large
    // as with 20.
    const float a = Quaternion::Angle(self->rotation(), goal);
    // The turn slows as it closes in.
    self->SetRotation(Quaternion::Slerp(self->rotation(), goal, a * aimTurnSmoothing * engine::Time::deltaTime()));
}

// Entering a state again repeats all of its entry work, so a second change to Running picks a
// cover anew.
void CPlayerController::ChangeState(PlayerState newState) {
    ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    // The reset comes first, so that the running state can put its sprint view on top of it below.
    if (cam) cam->ResetFOV();
    m_State = newState;
    switch (newState) {
        case PlayerState::Death:
            if (const StageManager* stage = StageManager::Instance())
                transform()->SetRotation(Quaternion::Euler(stage->PlayerStartRot()));
            break;
        case PlayerState::Covering: SetFloat(speedFloat, 0.0f); break;
        case PlayerState::Running:
            ChooseCover();
            SetFloat(speedFloat, 2.0f);
            if (cam) cam->targetFOV = sprintFOV;
            break;
        case PlayerState::Aiming: break;
    }
    ToggleAim(newState == PlayerState::Aiming);
    // After the aim toggle, so entering Aiming keeps the default offsets for this frame; the aiming offsets
    // come with the Aiming step.
    ToggleCrouch(newState == PlayerState::Covering);
    // Written from the new state on each change, so leaving a state also clears its flag.
    SetBool(aimBool, m_State == PlayerState::Aiming);
    SetBool(deathBool, m_State == PlayerState::Death);
}

void CPlayerController::ToggleAim(bool aim) {
    SetBool(aimBool, aim);
    ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    if (!aim) {
        if (cam) {
            cam->ResetTargetOffsets();
            cam->ResetMaxVerticalAngle();
        }
        return;
    }
    // The extra angle makes up for the camera's coming shift, so the view keeps pointing at what
    // was in front of it.
    if (cam) cam->AngleVExtra = ComputeVerticalExtraAngle();
    // Repeated entries never flip the aiming view to the left side.
    aimCamOffset.x = Mathf::Abs(aimCamOffset.x);
    aimPivotOffset.x = Mathf::Abs(aimPivotOffset.x);
}

void CPlayerController::ToggleCrouch(bool crouch) {
    if (ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance()) {
        if (crouch)
            cam->SetYCamOffset(0.0f);
        else
            cam->ResetTargetOffsets();
    }
    // With both capsules assigned, exactly one is enabled: the covering one in cover, the standing
    // one in the other states.
    if (engine::CapsuleCollider* standing = standingCollider.get()) standing->SetEnabled(!crouch);
    if (engine::CapsuleCollider* covering = coveringCollider.get()) covering->SetEnabled(crouch);
    SetBool(coveringBool, crouch);
}

// Finds the next cover straight ahead and stores where to stand and which way to face; moving and
// turning are left to Update. If the ray meets no cover, the earlier targets stay in force.
void CPlayerController::ChooseCover() {
    engine::Transform* self = transform();
    const Vector3 forward = self->forward();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(self->position(), forward, hit, engine::Physics::kInfinity, Const::MASK_COVER)) {
        engine::Log::Info("bad cover");
        return;
    }
    // Along its forward the player stops radius / cos(angle) from the hit, so its capsule touches the
    // surface; the angle is limited so a glancing cover cannot send it arbitrarily far.
    const float angle = Mathf::Min(Vector3::Angle(-hit.normal, forward), kMaxCoverAngle);
    // Without a standing collider the radius is 0 and the target lies on the cover surface itself.
    const float radius = standingCollider ? standingCollider->radius() : 0.0f;
    // The constant converts degrees to radians. A radius of 0.3 met head on gives an offset of
    // 0.3; at 30 degrees, if the limit allows it, about 0.35.
    const float offset = radius / std::cos(angle * 0.017453292f);
    Vector3 point = hit.point - forward * offset;

    engine::RaycastHit ground;
    // The probe starts 0.5 above the point and is 3 long, so it finds ground from 0.5 above to 2.5
    // below. Without a hit the height of the cover hit is kept.
    if (engine::Physics::Raycast(point + Vector3(0.0f, kGroundProbeUp, 0.0f), Vector3::down, ground, kGroundProbeLength,
                                 kAllButIgnoreRaycast))
        point.y = ground.point.y;

    targetPosition = point;
    // Facing away from the cover surface.
    targetRotation = Quaternion::LookRotation(hit.normal);
}

float CPlayerController::ComputeVerticalExtraAngle() const {
    const ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    if (!cam || !cam->cam) return 0.0f;
    const Vector3 camPos = cam->cam->position();
    const Vector3 futurePos = cam->GetFutureCameraPosition(aimPivotOffset, aimCamOffset);
    const engine::Ray ray(camPos, cam->cam->forward());

    Vector3 point;
    engine::RaycastHit hit;
    const ShootBehaviour* shooter = shootBehaviour.get();
    // A hit on the player itself does not count as an aimed point and leads to the enemy search
    // instead.
    if (shooter && shooter->WeaponRayCast(ray, hit) && hit.transform() != transform()) {
        point = hit.point;
    } else {
        // The nearest alive enemy within the aim-assist angle in the horizontal plane, else far ahead.
        const Vector3 dir = Vector3::Normalize(Flat(ray.direction));
        // Starting at the limit rejects enemies at 30 degrees or more. The smallest angle wins,
        // not the shortest distance: an enemy 8 degrees off at 40 units beats one 12 degrees off
        // at 5.
        float best = kAimAssistAngle;
        float distance = kFarAimDistance;
        if (const EnemiesManager* enemies = EnemiesManager::Instance()) {
            enemies->ForEachAlive([&](CEnemyHealth* enemy) {
                const Vector3 v = enemy->transform()->position() - ray.origin;
                const float d = v.magnitude();
                const float angle = Vector3::Angle(dir, Vector3::Normalize(Flat(v)));
                if (angle < best) {
                    best = angle;
                    distance = d;
                }
            });
        }
        // Only the chosen enemy's distance is used. The point stays on the camera's ray, here 40
        // units along it, rather than moving onto the enemy.
        point = ray.origin + ray.direction * distance;
    }
    const Vector3 a = Vector3::Normalize(point - camPos);
    const Vector3 b = Vector3::Normalize(point - futurePos);
    return Mathf::Clamp(Vector3::Angle(a, b), 0.0f, kMaxExtraAngle);
}

}  // namespace drennvale
