#pragma once
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/MethodTable.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/SoldierPoses.h"

namespace engine {
class Transform;
}

namespace drennvale {

class CEnemyAir;

// The soldier's controller: an enemy on foot that walks, runs, crouches, crawls, rolls, climbs and jumps
// along its route, waits at each point in the point's pose, turns toward the player and starts its
// weapons' attacks with a tell beforehand, and falls to the ground when it dies in mid-air. It sets its
// transform directly each frame (no physics) and feeds the animator with movement and posture values.
class CEnemyController : public EnemyControllerBase {
public:
    using MovementType = EnemyWayPoint::MovementType;
    using PoseType = EnemyWayPoint::PoseType;

    static constexpr char kOnJumpStarted[] = "OnJumpStarted";
    static constexpr char kMovingStateName[] = "Moving";
    static constexpr float kOutlineCheckInterval = 0.2f;
    static constexpr int kOutlineMask = 1;

    // Animator names.
    static constexpr int kForward = engine::Animator::StringToHash("Forward");
    static constexpr int kRight = engine::Animator::StringToHash("Right");
    static constexpr int kUp = engine::Animator::StringToHash("Up");
    static constexpr int kPosture = engine::Animator::StringToHash("Posture");
    static constexpr int kSpeed = engine::Animator::StringToHash("Speed");
    static constexpr int kClimbing = engine::Animator::StringToHash("Climbing");
    static constexpr int kJumpSpeed = engine::Animator::StringToHash("JumpSpeed");
    static constexpr int kRoll = engine::Animator::StringToHash("Roll");
    static constexpr int kJump = engine::Animator::StringToHash("Jump");
    static constexpr int kHurt = engine::Animator::StringToHash("Hurt");
    static constexpr int kShootState = engine::Animator::StringToHash("Shoot");
    static constexpr int kTakeDamageState = engine::Animator::StringToHash("Take_damage");
    static constexpr int kMovingState = engine::Animator::StringToHash(kMovingStateName);

    // Settings, set on the template.
    float walkSpeed = 4;
    float runSpeed = 6;
    float proneSpeed = 3;
    float climSpeed = 2;
    bool alwaysLookAtPlayer = false;
    bool straffingAnimHackFix = true;  // mirror "Right" while moving backwards
    float rotationSpeed = 8;           // body and spine
    float jumpDuration = 0.8f;
    float jumpAnimationSpeed = 1.9f;
    bool aimAtBone = false;  // the spine aims at the player's bone target
    float gravity = -20;

    // Set once the soldier turns toward the player in the current frame.
    bool aiming = false;

    // Run-time state.
    engine::Ref<CEnemyAir> air;
    float posture = 0;
    float movingSpeed = 0;
    float forward = 0;
    float right = 0;
    float up = 0;
    bool climbing = false;
    float rollSpeed = 2;
    float fallSpeed = 1;
    float transitionDampTime = 0.1f;
    float jumpTimer = 0;
    engine::Vector3 jumpVelocity;
    bool jumpStarted = false;
    float outlineCheckTimer = 0;
    engine::Quaternion spineRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> hips;
    engine::Ref<engine::Transform> spine;
    engine::Ref<engine::Transform> neck;

    static const engine::MethodTable<CEnemyController>& Methods();

    bool Aiming() const override { return aiming; }
    bool AimAtBone() const override { return aimAtBone; }
    float RotationSpeed() const override { return rotationSpeed; }
    void SetEnemyData(const StageEnemyData& enemyData) override;

    void SetComponents() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

    // Called by the jump animation's take-off event.
    void OnJumpStarted();

    void SetPostureFromMode(PoseType mode);
    void SetPostureFromMode(MovementType mode);
    // Speed of the way along the route by its movement mode, and of the attack approach and return.
    float MoveSpeed(MovementType mode) const;
    float ApproachSpeed() const;
    SoldierPoses::Paces Paces() const;

protected:
    void BeforeAdvance() override;
    void OnWayPointChanged(bool firstState) override;

private:
    void UpdateDead();
    void UpdateAiming();
    void UpdateMovingToPoint();
    void UpdateMovingToShoot();
    void UpdateTelling();
    void UpdateShooting();
    void UpdateMovingBackFromShoot();
    // One frame on the way to the attack position or back to the point; true once there.
    bool AttackWayStep(const engine::Vector3& target);
    void UpdateJumping();
    void UpdateOutline();
    void SendAnimatorValues();

    void LookAtPlayer();
    void MoveToDirection(const engine::Vector3& target, const engine::Vector3& dir, float speed);
    void TurnToward(const engine::Quaternion& rotation);
    void StartRoll(const engine::Vector3& dir);
    void StartJump();
    void ZeroMovement() { forward = right = up = 0; }
    engine::Vector3 Offset(const engine::Vector3& to) const { return to - frameStart; }

    engine::Vector3 frameStart;  // the position at the start of the frame
};

}  // namespace drennvale
