#pragma once
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"
#include "game/enemies/CEnemyController.h"
#include "game/enemies/EnemySimulatorBase.h"
#include "game/enemies/SoldierPoses.h"

namespace drennvale {

// The level-design preview of an enemy soldier: the soldier's state machine on a stage entry's route,
// stepped from outside, with no weapons, health or player. Its attacks are timed by the first weapon of
// its definition, it turns toward a fixed player position, steps its animator by hand, comes down on a
// parachute of its own and dies after a random life time. Nothing in play creates or steps it.
class CEnemyControllerSimulator : public EnemySimulatorBase {
public:
    using MovementType = EnemyWayPoint::MovementType;
    using PoseType = EnemyWayPoint::PoseType;

    // The soldier's animator names (its jump's take-off event among them), and those of the preview alone.
    static constexpr const char* kOnJumpStarted = CEnemyController::kOnJumpStarted;
    static constexpr char kOnMeleeAttackEnd[] = "OnMeleeAttackEnd";
    static constexpr int kShooting = engine::Animator::StringToHash("Shooting");
    static constexpr int kAir = engine::Animator::StringToHash("Air");

    // Settings, set on the preview template.
    float walkSpeed = 4;
    float runSpeed = 6;
    float proneSpeed = 3;
    float climSpeed = 2;
    bool alwaysLookAtPlayer = false;
    bool straffingAnimHackFix = true;  // mirror "Right" while moving backwards
    float rotationSpeed = 8;
    float jumpDuration = 0.8f;
    float jumpAnimationSpeed = 1.9f;
    float gravity = -20;                        // jumps only
    float airTime = 5;                          // seconds of the parachute descent
    float airDist = 12;                         // height of the descent's start above the spawn point
    bool isStatic = false;                      // stands still; its animator is left alone while it lives
    engine::Ref<engine::GameObject> parachute;  // with an animator of its own

    // Run-time state.
    float posture = 0;
    float movingSpeed = 0;
    float forward = 0;
    float right = 0;
    float up = 0;
    bool climbing = false;
    float rollSpeed = 2;
    float transitionDampTime = 0.1f;
    float jumpTimer = 0;  // also the clock of the parachute descent
    engine::Vector3 jumpVelocity;
    bool jumpStarted = false;
    bool isShootingLoop = false;  // the animator has a "Shooting" bool: attacks are held, not shot by shot
    engine::Vector3 parachuteOrigPos;
    bool onAir = false;
    int shootCount = 0;

    static const engine::MethodTable<CEnemyControllerSimulator>& Methods();

    void SetEnemyData(const StageEnemyData& enemyData, const engine::Vector3& playerPos, int chapter,
                      const engine::Vector2& dieTimeRange) override;

    void StartParachute();
    void StopParachute();

    // Animation events.
    void OnJumpStarted();
    void OnMeleeAttackEnd() {}

protected:
    // Also keeps the preview out of the hierarchy's listing and out of saved scenes.
    void LookUp() override;
    void Step(float dt) override;
    void Shoot() override;
    float TopSpeed() const override;
    void OnWayPointChanged(bool firstState) override;

private:
    void UpdateAiming(float dt);
    void UpdateMovingToPoint(float dt);
    // One step on the way to the attack position or back to the point; true once there.
    bool AttackWayStep(const engine::Vector3& target, float dt);
    void UpdateTelling(float dt);
    void UpdateShooting(float dt);
    void UpdateJumping(float dt);
    void SendAnimatorValues(float dt);
    // True while the attack runs; called once per step of the Shooting state.
    bool AttackRunning(float dt);

    void SetPostureFromMode(PoseType mode) { posture = SoldierPoses::Posture(mode, posture); }
    void SetPostureFromMode(MovementType mode);
    SoldierPoses::Paces Paces() const { return {walkSpeed, runSpeed, proneSpeed, climSpeed, rollSpeed}; }
    void LookAtPlayer(float dt);
    void TurnToward(const engine::Quaternion& rotation, float dt);
    void MoveToDirection(const engine::Vector3& dir, float speed, float dt);
    void StartRoll(const engine::Vector3& dir);
    void StartJump();
    void ZeroMovement() { forward = right = up = 0; }
    engine::Vector3 Offset(const engine::Vector3& to) const { return to - frameStart; }
    engine::Animator* ParachuteAnimator() const;
};

}  // namespace drennvale
