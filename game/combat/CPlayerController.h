#pragma once
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class CapsuleCollider;
}

namespace drennvale {

class ShootBehaviour;

// The player's state machine: runs by itself straight to the cover ahead, ducks there, rises to aim while
// the fire button is held. Drives the animation parameters, the two capsule colliders and the orbit
// camera's offsets per state.
class CPlayerController : public engine::Kestrane {
public:
    // After input, before the shooter and the camera that depend on the state it settles.
    static constexpr int ExecutionOrder = -200;

    enum class PlayerState { Running = 0, Covering = 1, Aiming = 2, Death = 3 };

    // Speed of the run to the cover, in units per second.
    static constexpr float kRunSpeed = 7.0f;
    // A cover met at a glancing angle would put the stop point at (nearly) infinite distance: the angle
    // used for the stop distance is limited to this.
    static constexpr float kMaxCoverAngle = 80.0f;

    float orientationSmooth = 0.3f;
    float aimTurnSmoothing = 0.15f;
    engine::Vector3 aimPivotOffset{0.5f, 1.2f, 0.0f};
    engine::Vector3 aimCamOffset{0.0f, 0.4f, -0.7f};
    float sprintFOV = 100.0f;

    static constexpr int coveringBool = engine::Animator::StringToHash("Cover");
    static constexpr int aimBool = engine::Animator::StringToHash("Aim");
    static constexpr int crouchFloat = engine::Animator::StringToHash("Crouch");
    static constexpr int speedFloat = engine::Animator::StringToHash("Speed");
    static constexpr int deathBool = engine::Animator::StringToHash("Death");

    engine::Ref<engine::CapsuleCollider> standingCollider;
    engine::Ref<engine::CapsuleCollider> coveringCollider;
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotation = engine::Quaternion::identity;

    void Awake() override;
    void Update() override;

    PlayerState state() const { return m_State; }
    bool IsCovering() const { return m_State == PlayerState::Covering || m_State == PlayerState::Aiming; }
    bool IsAiming() const { return m_State == PlayerState::Aiming; }
    bool IsCrouching() const { return m_State == PlayerState::Covering; }

    // Places the player at once and runs to the cover ahead of the new placement.
    void SetPosition(const engine::Vector3& pos, const engine::Quaternion& rot);
    void OnDeath() { ChangeState(PlayerState::Death); }
    void Revive() { ChangeState(PlayerState::Covering); }

private:
    PlayerState m_State = PlayerState::Running;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ShootBehaviour> shootBehaviour;

    void ChangeState(PlayerState newState);
    void ChooseCover();
    void ToggleAim(bool aim);
    void ToggleCrouch(bool crouch);
    float ComputeVerticalExtraAngle() const;
    void TurnTowardsCamera();
    bool FirePressed() const;

    void SetBool(int hash, bool value);
    void SetFloat(int hash, float value);
};

}  // namespace drennvale
