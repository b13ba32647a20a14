/*
 * Moves a soldier along its route with a state machine that runs once a frame and writes the
 * transform directly. UpdateAiming waits at a point and, when the shoot timer runs out, leads
 * through approach, tell, attack and way back, while UpdateMovingToPoint and UpdateJumping cover
 * the ways between points. The states leave posture and direction in shared fields, which
 * SendAnimatorValues passes on afterwards. Death and a parachute descent bypass the states.
 * SetEnemyData has to come first, as Update does nothing before a route is started.
 */
#include "game/enemies/CEnemyController.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/enemies/CEnemyAir.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/CEnemyLookAtPlayer.h"
#include "game/enemies/IEnemyShooting.h"
#include "game/enemies/SoldierPoses.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kReachedSqr = 0.01f;  // a point is reached within 0.1
// Compared with target height minus body height, so a dead body keeps falling only while it is at
// least 0.01 above its target.
constexpr float kDeadFallStop = -0.01f;

float Dt() { return engine::Time::deltaTime(); }

}  // namespace

const engine::MethodTable<CEnemyController>& CEnemyController::Methods() {
    static const engine::MethodTable<CEnemyController> table{{kOnJumpStarted, &CEnemyController::OnJumpStarted}};
    return table;
}

void CEnemyController::SetComponents() {
    EnemyControllerBase::SetComponents();
    air = GetComponent<CEnemyAir>();
    engine::Animator* animator = _animator.get();
    hips = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr;
    spine = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Spine) : nullptr;
    neck = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Neck) : nullptr;
    // Seeds the rotation that OnAnimatorIK carries from call to call, so the first aim starts from
    // the bone's present pose.
    if (engine::Transform* bone = spine.get()) spineRotation = bone->localRotation();
}

void CEnemyController::SetEnemyData(const StageEnemyData& enemyData) {
    // The references must be looked up again before anything below, since the parachute, the
    // animator and the bones are all reached through them.
    SetComponents();
    if (CEnemyAir* parachute = air.get()) {
        if (enemyData.UseParachute())
            parachute->SetTargetPos(transform()->position());
        else
            parachute->Disable();
    }
    aiming = false;
    climbing = false;
    movingSpeed = 0;
    jumpStarted = false;
    // The cinematic toggle switches every collider; the weapons' set-up after it switches a melee blade
    // back off, so a reused soldier never starts with a live blade.
    ToggleCinematic(enemyData.isCinematic);
    SetupWeapons();
    StartRoute(enemyData, true);
    SetNextShootTime();
    forward = right = posture = up = 0;
    // UpdateDead adds to this value frame by frame, so a reused soldier needs it set back.
    // Starting at -1 gives the body some downward speed from its first falling frame.
    fallSpeed = -1;
}

void CEnemyController::BeforeAdvance() {
    // An animator trigger stays set until a transition uses it, so a hit that was not yet shown
    // would otherwise play after the soldier has moved on.
    if (engine::Animator* animator = _animator.get()) animator->ResetTrigger(kHurt);
}

void CEnemyController::OnWayPointChanged(bool firstState) {
    // The first point is where the route begins, so no jump or roll is launched toward it even
    // when its reach mode names one.
    if (firstState) return;
    if (currentWayPoint.reachMode == MovementType::Jump)
        StartJump();
    else if (currentWayPoint.reachMode == MovementType::Roll)
        StartRoll(currentWayPoint.position - transform()->position());
}

void CEnemyController::Update() {
    // Cleared before the early returns, so a dead or descending soldier doesn't keep the aim of
    // its last active frame. LookAtPlayer sets it again in the states that face the player.
    aiming = false;
    // Offset measures from this snapshot, so the distance tests of a frame don't depend on whether
    // the body has already been moved in it.
    frameStart = transform()->position();
    if (currentPoint < 0) return;  // never started on a route
    const CEnemyHealth* health = enemyHealth.get();
    if (health && health->dead) {
        UpdateDead();
        return;
    }
    if (const CEnemyAir* parachute = air.get(); parachute && parachute->isOnAir) return;
    // SetPostureFromMode only ever raises this flag, so it has to be lowered each frame before the
    // state runs; otherwise the climbing pose would outlast the climb.
    climbing = false;
    switch (currentState) {
        case SoldierState::Aiming: UpdateAiming(); break;
        case SoldierState::MovingToPoint: UpdateMovingToPoint(); break;
        case SoldierState::MovingToShoot: UpdateMovingToShoot(); break;
        case SoldierState::Telling: UpdateTelling(); break;
        case SoldierState::Shooting: UpdateShooting(); break;
        case SoldierState::MovingBackFromShoot: UpdateMovingBackFromShoot(); break;
        case SoldierState::JumpingToPoint: UpdateJumping(); break;
    }
    SendAnimatorValues();
    UpdateOutline();
}

void CEnemyController::UpdateDead() {
    // A soldier that had already arrived at its point stands on ground and has nowhere to fall.
    if (pointReached) return;
    // One killed on a climb falls to the lower of its two points; otherwise to the point it was heading for.
    Vector3 target = currentWayPoint.position;
    if (currentWayPoint.reachMode == MovementType::Climb && currentPoint > 0 &&
        currentPoint <= static_cast<int>(wayPoints.size())) {
        // For a climb from height 0 to height 5, a soldier killed on the way up drops to 0. On a
        // climb down the current point is already the lower one and stays the target.
        const Vector3 previous = wayPoints[static_cast<size_t>(currentPoint - 1)].position;
        if (previous.y < target.y) target = previous;
    }
    engine::Transform* t = transform();
    Vector3 position = t->position();
    if (target.y - position.y > kDeadFallStop) return;
    if (engine::Animator* animator = _animator.get()) animator->SetFloat(kPosture, 0.0f);
    // Speed is updated before position: with gravity -20 and a frame of 0.1, -1 becomes -3 and the
    // body drops 0.3 in that frame.
    fallSpeed += Dt() * gravity;
    // The last step stops on the ground rather than below it.
    position.y = std::max(position.y + Dt() * fallSpeed, target.y);
    t->SetPosition(position);
}

void CEnemyController::UpdateAiming() {
    const EnemyWayPoint& point = currentWayPoint;
    // A point without a shoot mode is a pure wait: the soldier neither turns to the player nor
    // runs down its shoot timer there.
    if (point.shootMode != PoseType::None) {
        LookAtPlayer();
        nextShootTimer -= Dt();
        if (nextShootTimer < 0) {
            const Vector3 toAttack = Offset(point.AttackPosition());
            // An attack position within 0.1 of the body counts as the same place, so the attack
            // starts on the spot without an approach state.
            if (toAttack.sqrMagnitude() > kReachedSqr) {
                if (point.rollToShoot) StartRoll(toAttack);
                currentState = SoldierState::MovingToShoot;
            } else {
                StartAttack();
            }
        }
    }
    SetPostureFromMode(point.idleMode);
    timer -= Dt();
    // The pose is held while standing, so the direction values must go to zero or the animator
    // would keep the walk of the previous state.
    ZeroMovement();
    // At the route's end the soldier stays where it is: there is nothing more to advance to.
    if (timer <= 0 && !routeEnded) AdvanceFromPoint();
}

void CEnemyController::UpdateMovingToPoint() {
    const EnemyWayPoint& point = currentWayPoint;
    const Vector3 offset = Offset(point.position);
    // The test comes before normalizing, so the direction below is never taken from a vanishing
    // offset. The switch to UpdateAiming takes effect in the next frame.
    if (offset.sqrMagnitude() < kReachedSqr) {
        pointReached = true;
        currentState = SoldierState::Aiming;
        return;
    }
    const Vector3 dir = offset.normalized();
    // Must precede the turn below: it raises climbing, which decides between the point's own
    // rotation and the direction of travel.
    SetPostureFromMode(point.reachMode);
    // A roll is left out because its animation can't be combined with facing the player; such a
    // soldier holds its fire until it arrives.
    if (point.shootAndMove && point.shootMode != PoseType::None && point.reachMode != MovementType::Roll) {
        LookAtPlayer();
        nextShootTimer -= Dt();
        if (nextShootTimer < 0) ShootOnTheMove();
    } else if (alwaysLookAtPlayer) {
        LookAtPlayer();
    } else {
        TurnToward(climbing ? Quaternion::Euler(point.rotation) : Quaternion::LookRotation(dir));
    }
    MoveToDirection(point.position, dir, MoveSpeed(point.reachMode));
}

void CEnemyController::UpdateMovingToShoot() {
    if (AttackWayStep(currentWayPoint.AttackPosition())) StartAttack();
}

// Used for both directions of the attack detour, with the attack position or the route point as
// target. It reports arrival without moving, so the caller changes state in a frame in which the
// body stands still.
bool CEnemyController::AttackWayStep(const Vector3& target) {
    const EnemyWayPoint& point = currentWayPoint;
    SetPostureFromMode(point.rollToShoot ? PoseType::Standing : point.shootMode);
    const Vector3 offset = Offset(target);
    if (offset.sqrMagnitude() < kReachedSqr) return true;
    const Vector3 dir = offset.normalized();
    // A roll faces its way at once; a walk keeps facing the player.
    if (point.rollToShoot)
        transform()->SetForward(dir);
    else
        LookAtPlayer();
    MoveToDirection(target, dir, ApproachSpeed());
    return false;
}

void CEnemyController::UpdateTelling() {
    SetPostureFromMode(currentWayPoint.shootMode);
    LookAtPlayer();
    TellStep();
    ZeroMovement();
}

void CEnemyController::UpdateShooting() {
    LookAtPlayer();
    SetPostureFromMode(currentWayPoint.shootMode);
    const IEnemyShooting* weapon = SelectedWeapon();
    // Both conditions are needed: the weapon may finish while the shoot animation still plays, and
    // the animation may end while the weapon is still busy. Leaving on either one alone would cut
    // the other short.
    const bool busy = (weapon && weapon->Shooting()) || IsPlayingState(kShootState);
    if (!busy) {
        // Tells the two origins of an attack apart: one begun at the point may need the way back,
        // one begun on the move simply resumes the route.
        if (pointReached) {
            // The attack began at the point: back to it (rolling when the point says so) or stay there.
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
        // The delay to the next attack is set once this one is over. It runs down in UpdateAiming
        // and UpdateMovingToPoint, so the way back uses none of it.
        SetNextShootTime();
    }
    ZeroMovement();
}

void CEnemyController::UpdateMovingBackFromShoot() {
    if (AttackWayStep(currentWayPoint.position)) currentState = SoldierState::Aiming;
}

void CEnemyController::UpdateJumping() {
    const EnemyWayPoint& point = currentWayPoint;
    SetPostureFromMode(point.reachMode);
    engine::Transform* t = transform();
    if (jumpTimer >= jumpDuration) {
        // The flight's float sum is never exact: the landing is.
        t->SetPosition(point.position);
        // The soldier stays in this state, held on the point, until the animator has left the
        // landing and plays its moving state. Only then does the point count as reached.
        if (IsPlayingState(kMovingState)) {
            pointReached = true;
            currentState = SoldierState::Aiming;
        }
        return;
    }
    Vector3 flat = Offset(point.position);
    flat.y = 0;
    // With a jumpDuration of 0.8 the soldier faces its flight for the first 0.4 seconds and the
    // player after that, so it lands ready to shoot.
    if (jumpTimer > jumpDuration * 0.5f && point.shootMode != PoseType::None)
        LookAtPlayer();
    else if (flat.sqrMagnitude() > kReachedSqr)
        TurnToward(Quaternion::LookRotation(flat.normalized()));
    // The body stays on the ground until the animation's take-off event calls OnJumpStarted.
    // Without that event jumpTimer stands still and the jump never ends.
    if (jumpStarted) {
        const float dt = Dt();
        jumpTimer += dt;
        t->SetPosition(t->position() + jumpVelocity * dt);
        jumpVelocity += Vector3::up * (gravity * dt);
    }
}

void CEnemyController::UpdateOutline() {
    const engine::Transform* spineBone = spine.get();
    if (!spineBone) return;
    CEnemyHealth* health = enemyHealth.get();
    // The timer keeps growing while no outline shows, so an outline that appears later is checked
    // at once and then about every 0.2 seconds. This keeps the raycast out of most frames.
    if (health && health->ShowingOutline() && outlineCheckTimer > kOutlineCheckInterval) {
        if (const ThirdPersonOrbitCam* camera = ThirdPersonOrbitCam::Instance()) {
            // The silhouette shows only while something stands between the soldier and the camera.
            const bool blocked =
                engine::Physics::Linecast(spineBone->position(), camera->transform()->position(), kOutlineMask);
            health->ToggleOutline(blocked);
        }
        outlineCheckTimer = 0;
    }
    outlineCheckTimer += Dt();
}

void CEnemyController::SendAnimatorValues() {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    const float dt = Dt();
    animator->SetFloat(kForward, forward, transitionDampTime, dt);
    animator->SetFloat(kRight, right, transitionDampTime, dt);
    animator->SetFloat(kUp, up, transitionDampTime, dt);
    animator->SetFloat(kPosture, posture, transitionDampTime, dt);
    // Speed and the climbing flag are sent undamped and switch at once, while the values above
    // ease toward their targets over transitionDampTime.
    animator->SetFloat(kSpeed, movingSpeed);
    animator->SetBool(kClimbing, climbing);
}

void CEnemyController::OnAnimatorIK(int /*layer*/) {
    engine::Transform* spineBone = spine.get();
    const engine::Transform* hipsBone = hips.get();
    engine::Animator* animator = _animator.get();
    if (!spineBone || !hipsBone || !animator) return;
    // The result is stored and handed back in on the next call, so the spine turns on from where
    // it was left rather than from the animated pose.
    spineRotation = CEnemyLookAtPlayer::SpineAim(aiming, aimAtBone, rotationSpeed, *transform(), *hipsBone, *spineBone,
                                                 neck.get(), spineRotation);
    animator->SetBoneLocalRotation(engine::HumanBodyBones::Spine, spineRotation);
}

void CEnemyController::OnJumpStarted() {
    jumpStarted = true;
    if (engine::Animator* animator = _animator.get()) animator->SetFloat(kJumpSpeed, jumpAnimationSpeed);
}

void CEnemyController::SetPostureFromMode(PoseType mode) { posture = SoldierPoses::Posture(mode, posture); }

void CEnemyController::SetPostureFromMode(MovementType mode) {
    const SoldierPoses::MovementRow row = SoldierPoses::Movement(mode);
    movingSpeed = row.speed;
    // Modes that keep the posture leave the value of the previous state standing, so the soldier
    // doesn't change its stance for them.
    if (!row.keepsPosture) posture = row.posture;
    if (row.climbing) climbing = true;
}

float CEnemyController::MoveSpeed(MovementType mode) const { return SoldierPoses::MoveSpeed(mode, Paces()); }

float CEnemyController::ApproachSpeed() const {
    return SoldierPoses::ApproachSpeed(currentWayPoint.shootMode, currentWayPoint.rollToShoot, Paces());
}

// Built anew on each call because StartRoll changes rollSpeed for every roll.
SoldierPoses::Paces CEnemyController::Paces() const { return {walkSpeed, runSpeed, proneSpeed, climSpeed, rollSpeed}; }

void CEnemyController::LookAtPlayer() {
    // Set before the checks below, so the spine still aims when the player is too close for the
    // body to turn.
    aiming = true;
    const CPlayer* player = CPlayer::Instance();
    const engine::Transform* aim = player ? player->target.get() : nullptr;
    if (!aim) return;
    Vector3 toPlayer = aim->position() - transform()->position();
    // Dropping the height keeps the body upright; without it a player on a roof would tilt the
    // whole soldier. Straight above or below, no direction is left and the turn is skipped.
    toPlayer.y = 0;
    if (toPlayer.sqrMagnitude() < kReachedSqr) return;
    TurnToward(Quaternion::LookRotation(toPlayer));
}

void CEnemyController::TurnToward(const Quaternion& rotation) {
    engine::Transform* t = transform();
    // Turns by a share of the remaining angle: at rotationSpeed 8 and a frame of 0.02 that is 16
    // percent, so the turn slows as it nears its goal.
    t->SetRotation(Quaternion::Slerp(t->rotation(), rotation, Dt() * rotationSpeed));
}

void CEnemyController::MoveToDirection(const Vector3& target, const Vector3& dir, float speed) {
    engine::Transform* t = transform();
    // A hurt soldier stands still for the hit.
    if (!IsPlayingState(kTakeDamageState)) t->SetPosition(Vector3::MoveTowards(t->position(), target, Dt() * speed));
    // The animator needs the direction relative to the body: walking north while facing east gives
    // right -1 and forward 0. The values are set even when a hit holds the body still.
    const Vector3 local = t->InverseTransformDirection(dir);
    right = local.x;
    forward = local.z;
    up = local.y;
    if (straffingAnimHackFix && forward < -0.5f) right = -right;
}

void CEnemyController::StartRoll(const Vector3& dir) {
    // The roll covers its way in half a second.
    rollSpeed = dir.magnitude() * 2;
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(kRoll);
}

void CEnemyController::StartJump() {
    jumpTimer = 0;
    jumpStarted = false;
    currentState = SoldierState::JumpingToPoint;
    // A ballistic flight that ends on the point after jumpDuration.
    jumpVelocity =
        SoldierPoses::JumpVelocity(currentWayPoint.position - transform()->position(), jumpDuration, gravity);
    if (engine::Animator* animator = _animator.get()) {
        // Normal speed until take-off; OnJumpStarted then switches to jumpAnimationSpeed.
        animator->SetFloat(kJumpSpeed, 1.0f);
        animator->SetTrigger(kJump);
    }
}

}  // namespace drennvale
