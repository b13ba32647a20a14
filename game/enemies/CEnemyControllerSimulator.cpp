/*
 * Plays a soldier's route as a preview, driven by Step with an explicit time step and aimed at a
 * fixed player position. SetEnemyData prepares the animator, an optional parachute descent, the
 * route and the life, and has to run before stepping. Step then handles the descent, the life and
 * the route states in that order, each able to end the step early. The states follow those of
 * CEnemyController, but attacks are timed here by AttackRunning instead of by a weapon object. The
 * animator is advanced by hand after its values have been set.
 */
#include "game/enemies/CEnemyControllerSimulator.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/world/Transform.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

using Soldier = CEnemyController;

namespace {

constexpr float kReachedSqr = 0.01f;  // a point is reached within 0.1

}  // namespace

const engine::MethodTable<CEnemyControllerSimulator>& CEnemyControllerSimulator::Methods() {
    static const engine::MethodTable<CEnemyControllerSimulator> table{
        {kOnJumpStarted, &CEnemyControllerSimulator::OnJumpStarted},
        {kOnMeleeAttackEnd, &CEnemyControllerSimulator::OnMeleeAttackEnd},
    };
    return table;
}

void CEnemyControllerSimulator::SetEnemyData(const StageEnemyData& enemyData, const Vector3& position, int inChapter,
                                             const engine::Vector2& dieTimeRange) {
    // Cleared before the scan of the animator's parameters, which can only raise it. It later
    // selects the branch AttackRunning takes.
    isShootingLoop = false;
    chapter = inChapter;
    LookUp();
    if (!CheckPreviewable(enemyData)) return;
    if (!isStatic) {
        if (engine::Animator* anim = animator.get()) {
            ResetAnimatorParameters();
            for (const engine::AnimatorControllerParameter& parameter : anim->parameters())
                if (parameter.nameHash == kShooting) isShootingLoop = true;
            // Starts the moving state from its beginning, so a repeated preview doesn't carry on
            // from the pose in which the last one stopped.
            anim->Play(Soldier::kMovingState, 0, 0.0f);
        }
    }
    // A static preview stands still, so it is never brought down by parachute (the chance is drawn anyway).
    if (enemyData.UseParachute() && !isStatic)
        StartParachute();
    else
        StopParachute();
    jumpStarted = false;
    TakeRoute(enemyData, true);
    SetNextShootTime();
    up = forward = right = posture = 0;
    playerPos = position;
    StartLife(dieTimeRange);
}

void CEnemyControllerSimulator::LookUp() {
    EnemySimulatorBase::LookUp();
    gameObject()->SetHideFlags(engine::HideFlags::HideAndDontSave);
}

void CEnemyControllerSimulator::StartParachute() {
    engine::GameObject* chute = parachute.get();
    // Without a parachute object there is no descent, and the preview goes straight to its route.
    if (!chute) return;
    // A restart in mid-descent comes down on the same spawn point, not on the point it had sunk to.
    if (!onAir) parachuteOrigPos = transform()->position();
    onAir = true;
    if (engine::Animator* anim = animator.get()) anim->SetBool(kAir, true);
    transform()->SetPosition(parachuteOrigPos + Vector3::up * airDist);
    chute->SetActive(true);
    // Taken under manual control so that its animation advances by Step's dt, in time with the
    // descent.
    if (engine::Animator* chuteAnimator = ParachuteAnimator()) chuteAnimator->SetManual(true);
    // The descent borrows the jump's timer. The two can't clash, because Step runs no route state
    // while onAir is set and StartJump resets the timer.
    jumpTimer = 0;
}

void CEnemyControllerSimulator::StopParachute() {
    engine::GameObject* chute = parachute.get();
    if (!chute) return;
    onAir = false;
    if (engine::Animator* anim = animator.get()) anim->SetBool(kAir, false);
    // Hides the parachute at once, whereas CEnemyAir::OnLand leaves it active to fade out.
    chute->SetActive(false);
}

engine::Animator* CEnemyControllerSimulator::ParachuteAnimator() const {
    engine::GameObject* chute = parachute.get();
    return chute ? chute->GetComponent<engine::Animator>() : nullptr;
}

float CEnemyControllerSimulator::TopSpeed() const {
    // The result can change during a preview, since StartRoll overwrites rollSpeed: a roll over 4
    // sets it to 8, which may then be the highest.
    return std::max({walkSpeed, runSpeed, proneSpeed, climSpeed, rollSpeed});
}

void CEnemyControllerSimulator::Step(float dt) {
    engine::Transform* t = transform();
    if (onAir) {
        jumpTimer += dt;
        const float k = airTime > 0 ? engine::Mathf::Clamp01(jumpTimer / airTime) : 1.0f;
        // With airTime 2 and jumpTimer 0.5, k is 0.25, so a quarter of airDist has been covered.
        // Both ends are fixed, so the last step lands exactly on the spawn point.
        t->SetPosition(Vector3::Lerp(parachuteOrigPos + Vector3::up * airDist, parachuteOrigPos, k));
        StepAnimator(dt);
        if (engine::Animator* chuteAnimator = ParachuteAnimator()) chuteAnimator->Update(dt);
        // The descent ends after its last animation step, and the route begins with the next call.
        if (k >= 1) StopParachute();
        return;
    }
    if (StepLife(dt, !isStatic)) return;
    // A static preview still has its life stepped above but runs no route state.
    if (isStatic) return;
    // Taken after the descent and the life have had their turn, so the states measure their
    // offsets from where this step really begins.
    frameStart = t->position();
    climbing = false;
    switch (currentState) {
        case SoldierState::Aiming: UpdateAiming(dt); break;
        case SoldierState::MovingToPoint: UpdateMovingToPoint(dt); break;
        case SoldierState::MovingToShoot:
            if (AttackWayStep(currentWayPoint.AttackPosition(), dt)) StartAttack();
            break;
        case SoldierState::Telling: UpdateTelling(dt); break;
        case SoldierState::Shooting: UpdateShooting(dt); break;
        case SoldierState::MovingBackFromShoot:
            if (AttackWayStep(currentWayPoint.position, dt)) currentState = SoldierState::Aiming;
            break;
        case SoldierState::JumpingToPoint: UpdateJumping(dt); break;
    }
    // The values go in before the animator is advanced, so this step's pose already shows this
    // step's movement.
    SendAnimatorValues(dt);
    StepAnimator(dt);
}

void CEnemyControllerSimulator::OnWayPointChanged(bool firstState) {
    // The preview starts standing at its first point, so that point's jump or roll is not
    // performed.
    if (firstState) return;
    if (currentWayPoint.reachMode == MovementType::Jump)
        StartJump();
    else if (currentWayPoint.reachMode == MovementType::Roll)
        StartRoll(currentWayPoint.position - transform()->position());
}

void CEnemyControllerSimulator::UpdateAiming(float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    if (point.shootMode != PoseType::None) {
        LookAtPlayer(dt);
        nextShootTimer -= dt;
        if (nextShootTimer < 0) {
            const Vector3 toAttack = Offset(point.AttackPosition());
            // Compares squared lengths: a distance of 0.1 gives 0.01. Anything nearer attacks on
            // the spot, anything farther walks or rolls to the attack position first.
            if (toAttack.sqrMagnitude() > kReachedSqr) {
                if (point.rollToShoot) StartRoll(toAttack);
                currentState = SoldierState::MovingToShoot;
            } else {
                StartAttack();
            }
        }
    }
    SetPostureFromMode(point.idleMode);
    timer -= dt;
    ZeroMovement();
    // At the route's end the advance changes nothing, so an attack begun here runs on.
    if (timer <= 0) SetNextState(false);
}

void CEnemyControllerSimulator::UpdateMovingToPoint(float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    const Vector3 offset = Offset(point.position);
    if (offset.sqrMagnitude() < kReachedSqr) {
        // Tells UpdateShooting that later attacks start from the point and may need a way back to
        // it.
        pointReached = true;
        currentState = SoldierState::Aiming;
        return;
    }
    const Vector3 dir = offset.normalized();
    // Has to run before the turn below, which depends on the climbing flag raised here.
    SetPostureFromMode(point.reachMode);
    // Without a weapon there is no line of fire to test: a due shot on the move is always taken, a roll too.
    if (point.shootAndMove && point.shootMode != PoseType::None) {
        LookAtPlayer(dt);
        nextShootTimer -= dt;
        if (nextShootTimer < 0) StartAttack();
    } else if (alwaysLookAtPlayer) {
        LookAtPlayer(dt);
    } else {
        TurnToward(climbing ? Quaternion::Euler(point.rotation) : Quaternion::LookRotation(dir), dt);
    }
    MoveToDirection(dir, SoldierPoses::MoveSpeed(point.reachMode, Paces()), dt);
}

bool CEnemyControllerSimulator::AttackWayStep(const Vector3& target, float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    // A rolling soldier is posed standing, so the point's shoot mode takes effect only when it
    // walks to or from the attack position.
    SetPostureFromMode(point.rollToShoot ? PoseType::Standing : point.shootMode);
    const Vector3 offset = Offset(target);
    if (offset.sqrMagnitude() < kReachedSqr) return true;
    const Vector3 dir = offset.normalized();
    // A roll turns the body at once, because it lasts only half a second and a gradual turn would
    // leave it rolling sideways.
    if (point.rollToShoot)
        transform()->SetForward(dir);
    else
        LookAtPlayer(dt);
    MoveToDirection(dir, SoldierPoses::ApproachSpeed(point.shootMode, point.rollToShoot, Paces()), dt);
    return false;
}

void CEnemyControllerSimulator::UpdateTelling(float dt) {
    SetPostureFromMode(currentWayPoint.shootMode);
    LookAtPlayer(dt);
    tellingTime -= dt;
    // The attack begins in the first step that takes the time below zero. Its first shot follows
    // in the next step, when UpdateShooting runs.
    if (tellingTime < 0) Shoot();
    ZeroMovement();
}

void CEnemyControllerSimulator::UpdateShooting(float dt) {
    LookAtPlayer(dt);
    SetPostureFromMode(currentWayPoint.shootMode);
    // The attack's timing runs every step, whatever the animator shows.
    const bool running = AttackRunning(dt);
    if (!running && !IsPlayingState(kShootState)) {
        // An attack begun on the way leaves pointReached unset, so the soldier goes on to its
        // point instead of returning from an attack position.
        if (pointReached) {
            const Vector3 back = Offset(currentWayPoint.position);
            if (back.sqrMagnitude() > kReachedSqr) {
                if (currentWayPoint.rollToShoot) StartRoll(back);
                currentState = SoldierState::MovingBackFromShoot;
            } else {
                currentState = SoldierState::Aiming;
            }
        } else {
            currentState = SoldierState::MovingToPoint;
        }
    }
    ZeroMovement();
}

void CEnemyControllerSimulator::UpdateJumping(float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    SetPostureFromMode(point.reachMode);
    engine::Transform* t = transform();
    if (jumpTimer >= jumpDuration) {
        // Repeated in each step until the animator reaches its moving state, which holds the body
        // on the point while the landing plays out.
        t->SetPosition(point.position);
        if (IsPlayingState(Soldier::kMovingState)) {
            pointReached = true;
            currentState = SoldierState::Aiming;
        }
        return;
    }
    Vector3 flat = Offset(point.position);
    flat.y = 0;
    // The first half of the flight faces its direction and the second half the player. A jump
    // straight up has no flat direction, so it keeps its rotation.
    if (jumpTimer > jumpDuration * 0.5f && point.shootMode != PoseType::None)
        LookAtPlayer(dt);
    else if (flat.sqrMagnitude() > kReachedSqr)
        TurnToward(Quaternion::LookRotation(flat.normalized()), dt);
    // Nothing moves before the take-off event, so the wind-up of the animation isn't counted in
    // jumpDuration.
    if (jumpStarted) {
        jumpTimer += dt;
        t->SetPosition(t->position() + jumpVelocity * dt);
        jumpVelocity += Vector3::up * (gravity * dt);
    }
}

void CEnemyControllerSimulator::SendAnimatorValues(float dt) {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    anim->SetFloat(Soldier::kForward, forward, transitionDampTime, dt);
    anim->SetFloat(Soldier::kRight, right, transitionDampTime, dt);
    anim->SetFloat(Soldier::kUp, up, transitionDampTime, dt);
    anim->SetFloat(Soldier::kPosture, posture, transitionDampTime, dt);
    anim->SetFloat(Soldier::kSpeed, movingSpeed);
    anim->SetBool(Soldier::kClimbing, climbing);
}

// Advances the attack by one step and tells whether it is still going on. shootCount holds the
// shots left, and below zero the attack is over, so a negative burst count ends it at once.
bool CEnemyControllerSimulator::AttackRunning(float dt) {
    const EnemyData::WeaponData& weapon = AttackWeapon();
    // Looped firing keeps the animator's flag up for the burst. With a count of 3, a delay of 0.2
    // and a wait of 1, the flag drops after about 0.6 seconds and the attack ends about 1 second
    // later.
    if (isShootingLoop) {
        shootTimer -= dt;
        if (shootTimer > 0) return true;
        if (shootCount < 0) return false;
        shootCount -= 1;
        if (shootCount < 0) {
            if (engine::Animator* anim = animator.get()) anim->SetBool(kShooting, false);
            shootTimer = weapon.afterAttackWaitTime;
        } else {
            shootTimer = weapon.burstDelay;
        }
        return true;
    }
    if (shootCount < 0) return false;
    shootTimer -= dt;
    if (shootTimer > 0) return true;
    // With a count of 3, a delay of 0.2 and a wait of 1, shots fall at about 0, 0.2 and 0.4
    // seconds. The count is then 0 and the timer 1.2; when that has passed, this line is skipped
    // and the attack ends.
    if (shootCount > 0) Fire();
    shootCount -= 1;
    if (shootCount < 0) return false;
    if (weapon.burstDelay <= 0) {
        // Without a delay the burst is one shot and the wait after it.
        shootCount = 0;
        // Added rather than assigned, so the time by which the step ran past zero is taken off the
        // wait.
        shootTimer += weapon.afterAttackWaitTime;
    } else {
        shootTimer = weapon.burstDelay;
        // The wait joins the last delay instead of replacing it, so the pause after the final shot
        // is the sum of both.
        if (shootCount == 0) shootTimer += weapon.afterAttackWaitTime;
    }
    return true;
}

void CEnemyControllerSimulator::SetPostureFromMode(MovementType mode) {
    const SoldierPoses::MovementRow row = SoldierPoses::Movement(mode);
    movingSpeed = row.speed;
    if (!row.keepsPosture) posture = row.posture;
    // Only raised here; Step lowers it before each state.
    if (row.climbing) climbing = true;
}

void CEnemyControllerSimulator::LookAtPlayer(float dt) {
    engine::Transform* t = transform();
    Vector3 toPlayer = playerPos - t->position();
    // The flat direction keeps the soldier upright whatever the height of playerPos.
    toPlayer.y = 0;
    if (toPlayer.sqrMagnitude() < kReachedSqr) return;
    TurnToward(Quaternion::LookRotation(toPlayer), dt);
}

void CEnemyControllerSimulator::TurnToward(const Quaternion& rotation, float dt) {
    engine::Transform* t = transform();
    t->SetRotation(Quaternion::Slerp(t->rotation(), rotation, rotationSpeed * dt));
}

void CEnemyControllerSimulator::MoveToDirection(const Vector3& dir, float speed, float dt) {
    engine::Transform* t = transform();
    // The full step is added without stopping at a target, so arrival relies on landing within 0.1
    // of it. A step longer than 0.2 could pass over that zone: at speed 6, dt has to stay below
    // about 0.033.
    if (!IsPlayingState(Soldier::kTakeDamageState)) t->SetPosition(t->position() + dir * (speed * dt));
    const Vector3 local = t->InverseTransformDirection(dir);
    right = local.x;
    forward = local.z;
    up = local.y;
    // While the soldier walks backwards the sideways value is mirrored, as in the soldier's own
    // controller: forward -0.8 with right 0.6 is sent as right -0.6.
    if (straffingAnimHackFix && forward < -0.5f) right = -right;
}

void CEnemyControllerSimulator::Shoot() {
    // The delay to the next attack is set at the start of this one, but the states run it down
    // only while waiting at or moving to a point, so the attack uses none of it.
    SetNextShootTime();
    currentState = SoldierState::Shooting;
    // A zero timer makes the first call of AttackRunning act at once instead of waiting for a
    // burst delay.
    shootTimer = 0;
    shootCount = AttackWeapon().burstCount;
    if (isShootingLoop)
        if (engine::Animator* anim = animator.get()) anim->SetBool(kShooting, true);
}

void CEnemyControllerSimulator::StartRoll(const Vector3& dir) {
    // The roll covers its way in half a second.
    rollSpeed = dir.magnitude() * 2;
    if (engine::Animator* anim = animator.get()) anim->SetTrigger(Soldier::kRoll);
}

void CEnemyControllerSimulator::StartJump() {
    jumpTimer = 0;
    // Must be cleared for each jump, or a flag left from the previous one would lift the body
    // before the animation takes off.
    jumpStarted = false;
    currentState = SoldierState::JumpingToPoint;
    // A ballistic flight that ends on the point after jumpDuration.
    jumpVelocity =
        SoldierPoses::JumpVelocity(currentWayPoint.position - transform()->position(), jumpDuration, gravity);
    if (engine::Animator* anim = animator.get()) {
        anim->SetFloat(Soldier::kJumpSpeed, 1.0f);
        anim->SetTrigger(Soldier::kJump);
    }
}

void CEnemyControllerSimulator::OnJumpStarted() {
    // Releases the flight that UpdateJumping holds back; the velocity was already worked out in
    // StartJump.
    jumpStarted = true;
    if (engine::Animator* anim = animator.get()) anim->SetFloat(Soldier::kJumpSpeed, jumpAnimationSpeed);
}

}  // namespace drennvale
