/*
 * Moves a previewed vehicle through its route and attack states, with the time step handed in by
 * the caller. SetEnemyData readies the route, shot time and life. Step then advances life and
 * animator, runs the current state and last feeds turn and speed to the body animation.
 * MoveToDirection and StopMoving share movingSpeed and movingDirection, so a vehicle told to stop
 * glides on along its last course. LookAtPlayer and MoveToDirection can both turn the body through
 * Rotate, and so share angularVelocity.
 */
#include "game/enemies/CEnemyVehicleSimulator.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kReachedSqr = 0.01f;  // a point is reached within 0.1
constexpr float kFacingAngle = 0.5f;  // degrees off the wanted heading that still count as facing it

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void CEnemyVehicleSimulator::SetEnemyData(const StageEnemyData& enemyData, const Vector3& position, int inChapter,
                                          const engine::Vector2& dieTimeRange) {
    chapter = inChapter;
    LookUp();
    // An entry that fails this check ends the set-up here, before the route, the timers, the life
    // and playerPos are set.
    if (!CheckPreviewable(enemyData)) return;
    ResetAnimatorParameters();
    TakeRoute(enemyData, false);
    SetNextShootTime();
    StartLife(dieTimeRange);
    playerPos = position;
}

void CEnemyVehicleSimulator::LookUp() {
    EnemySimulatorBase::LookUp();
    vehicleAnimation = GetComponent<IEnemyAnimation>();
    if (IEnemyAnimation* body = vehicleAnimation.get()) body->SimulatorSetup();
}

void CEnemyVehicleSimulator::Step(float dt) {
    // Offset measures from this position, so distances taken later in the step are those from its
    // start, even once the vehicle has moved.
    frameStart = transform()->position();
    if (StepLife(dt, true)) return;
    StepAnimator(dt);
    switch (currentState) {
        case SoldierState::Aiming: UpdateAiming(dt); break;
        case SoldierState::MovingToPoint: UpdateMovingToPoint(dt); break;
        case SoldierState::MovingToShoot: {
            const Vector3 offset = Offset(currentWayPoint.AttackPosition());
            if (offset.sqrMagnitude() < kReachedSqr) {
                StartAttack();
            } else {
                LookAtPlayer(dt);
                MoveToDirection(offset.normalized(), offset.magnitude(), canMoveSideways, dt);
            }
            break;
        }
        case SoldierState::Telling:
            LookAtPlayer(dt);
            tellingTime -= dt;
            // Shoot changes the state, but the Shooting case first runs in the next step; the
            // braking below still belongs to this one.
            if (tellingTime < 0) Shoot();
            StopMoving(dt);
            break;
        case SoldierState::Shooting: UpdateShooting(dt); break;
        case SoldierState::MovingBackFromShoot: {
            const Vector3 offset = Offset(currentWayPoint.position);
            if (offset.sqrMagnitude() < kReachedSqr) {
                currentState = SoldierState::Aiming;
            } else {
                LookAtPlayer(dt);
                MoveToDirection(offset.normalized(), offset.magnitude(), canMoveSideways, dt);
            }
            break;
        }
        case SoldierState::JumpingToPoint: break;
    }
    if (IEnemyAnimation* body = vehicleAnimation.get()) {
        // Turn and speed are passed as shares of their maximum: 2 of 4 units per second gives half
        // the moving direction.
        const Vector3 turn = rotationSpeed != 0 ? angularVelocity / rotationSpeed : Vector3::zero;
        const float share = moveSpeed > 0 ? movingSpeed / moveSpeed : 0.0f;
        body->AnimateMovement(dt, turn, movingDirection * share);
    }
}

void CEnemyVehicleSimulator::UpdateAiming(float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    if (point.shootMode != EnemyWayPoint::PoseType::None) {
        LookAtPlayer(dt);
        nextShootTimer -= dt;
        if (nextShootTimer < 0) {
            if (Offset(point.AttackPosition()).sqrMagnitude() > kReachedSqr)
                currentState = SoldierState::MovingToShoot;
            else
                StartAttack();
        }
    }
    // The wait runs down alongside the shot timer, and the route goes on only when it is over and
    // the vehicle has come to rest.
    timer -= dt;
    const bool gliding = StopMoving(dt);
    if (!gliding && timer <= 0) SetNextState(false);
}

void CEnemyVehicleSimulator::UpdateMovingToPoint(float dt) {
    const EnemyWayPoint& point = currentWayPoint;
    const Vector3 offset = Offset(point.position);
    if (offset.sqrMagnitude() < kReachedSqr) {
        // UpdateShooting reads this flag to tell an attack made at the point from one begun on the
        // way, which goes back to travelling.
        pointReached = true;
        currentState = SoldierState::Aiming;
        return;
    }
    const bool attacksOnTheWay =
        point.shootMode != EnemyWayPoint::PoseType::None && point.reachMode != EnemyWayPoint::MovementType::Roll;
    // Sideways travel is for a vehicle that faces the player on its way; otherwise the body has to
    // turn toward its course.
    const bool sideways = canMoveSideways && (attacksOnTheWay || alwaysLookAtPlayer);
    const bool turning = MoveToDirection(offset.normalized(), offset.magnitude(), sideways, dt);
    if (attacksOnTheWay) {
        LookAtPlayer(dt);
        if (point.shootAndMove) {
            // The timer keeps falling during a turn, so an overdue shot starts in the first step
            // that needs no turning.
            nextShootTimer -= dt;
            // Without a weapon there is no line of fire to test: a due shot is taken once it faces its way.
            if (nextShootTimer < 0 && !turning) StartAttack();
        }
    } else if (alwaysLookAtPlayer) {
        LookAtPlayer(dt);
    }
}

void CEnemyVehicleSimulator::UpdateShooting(float dt) {
    LookAtPlayer(dt);
    // Called ahead of the animation test, not inside it, so that the burst timers advance in each
    // Shooting step.
    const bool running = AttackRunning(dt);
    if (!running && !IsPlayingState(kShootState)) {
        if (!pointReached)
            currentState = SoldierState::MovingToPoint;
        else if (Offset(currentWayPoint.position).sqrMagnitude() > kReachedSqr)
            currentState = SoldierState::MovingBackFromShoot;
        else
            currentState = SoldierState::Aiming;
    }
    StopMoving(dt);
}

// Shoot sets shootTimer to 0 and shootCount to the burst count. With a count of 3, three calls
// fire, each followed by burstDelay, and the count falls to 0. The next call fires nothing, takes
// the count to -1 and starts afterAttackWaitTime. Once that has run out, the negative count ends
// the attack.
bool CEnemyVehicleSimulator::AttackRunning(float dt) {
    shootTimer -= dt;
    if (shootTimer > 0) return true;
    if (shootCount < 0) return false;
    if (shootCount > 0) Fire();
    shootCount -= 1;
    const EnemyData::WeaponData& weapon = AttackWeapon();
    shootTimer = shootCount >= 0 ? weapon.burstDelay : weapon.afterAttackWaitTime;
    return true;
}

void CEnemyVehicleSimulator::LookAtPlayer(float dt) {
    Vector3 toPlayer = Flat(playerPos - transform()->position());
    // Almost directly above or below the player there is no usable heading, so the facing is left
    // as it is.
    if (toPlayer.sqrMagnitude() < kReachedSqr) return;
    toPlayer = toPlayer.normalized();
    if (lookWithBody) {
        const float angle = Vector3::SignedAngle(toPlayer, transform()->forward(), Vector3::up);
        if (std::fabs(angle) > kFacingAngle)
            Rotate(Quaternion::LookRotation(toPlayer), angle, dt);
        else
            angularVelocity = Vector3::zero;
    } else if (engine::Transform* part = turret.get()) {
        // The factor is a fraction of the angle left, so the turret slows as it closes in: speed 8
        // and a step of 0.02 cover 16 percent.
        part->SetRotation(Quaternion::Slerp(part->rotation(), Quaternion::LookRotation(toPlayer), turretSpeed * dt));
    }
}

// The angle needed to stop is w * w / (2 * angularAcceleration): at 8 degrees per second and an
// acceleration of 10 it is 3.2 degrees. With 20 degrees left the turn speeds up, with 3 left it
// brakes. deltaAngle runs from the wanted heading to the forward axis, so speeding up takes the
// opposite sign.
void CEnemyVehicleSimulator::Rotate(const Quaternion& targetRotation, float deltaAngle, float dt) {
    const float w = std::fabs(angularVelocity.y);
    const float stopAngle = angularAcceleration > 0 ? w * w / (2 * angularAcceleration) : 0.0f;
    // Speed up toward the heading while there is room to stop, then brake onto it.
    const float s = stopAngle < std::fabs(deltaAngle) ? -1.0f : 1.0f;
    angularVelocity += Vector3::up * (s * engine::Mathf::Sign(deltaAngle) * angularAcceleration * dt);
    angularVelocity = Vector3::ClampMagnitude(angularVelocity, rotationSpeed);
    engine::Transform* t = transform();
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), targetRotation, angularVelocity.magnitude() * dt));
}

bool CEnemyVehicleSimulator::MoveToDirection(const Vector3& dir, float distance, bool moveSideways, float dt) {
    engine::Transform* t = transform();
    // Only the heading is flattened; the position moves along the full dir, so a climb or descent
    // is kept.
    const Vector3 flat = Flat(dir).normalized();
    const float angle = Vector3::SignedAngle(flat, t->forward(), Vector3::up);
    bool turning = false;
    if (!moveSideways && std::fabs(angle) > kFacingAngle) {
        Rotate(Quaternion::LookRotation(flat), angle, dt);
        turning = true;
        // Leaving here skips both the speed change and the move, so the vehicle turns on the spot
        // and keeps its stored speed.
        if (!canMoveWhileRotating) return true;
    }
    // At speed 4 and acceleration 4 stopping takes 2 units, so braking begins once 2 or less are
    // left.
    const float braking = acceleration > 0 ? movingSpeed * movingSpeed / (2 * acceleration) : 0.0f;
    movingSpeed += braking < distance ? acceleration * dt : -acceleration * dt;
    movingSpeed = engine::Mathf::Clamp(movingSpeed, 0.0f, moveSpeed);
    movingDirection = onlyMoveForwards ? t->forward() : dir;
    t->SetPosition(t->position() + dir * (dt * movingSpeed));
    if (!moveSideways && std::fabs(angle) < kFacingAngle) angularVelocity = Vector3::zero;
    return turning;
}

bool CEnemyVehicleSimulator::StopMoving(float dt) {
    // The step that brings the speed to 0 still returns true; the caller sees the vehicle at rest
    // one step later.
    if (movingSpeed <= 0) return false;
    movingSpeed = engine::Mathf::Clamp(movingSpeed - acceleration * dt, 0.0f, moveSpeed);
    engine::Transform* t = transform();
    t->SetPosition(t->position() + movingDirection * (dt * movingSpeed));
    return true;
}

void CEnemyVehicleSimulator::Shoot() {
    SetNextShootTime();
    currentState = SoldierState::Shooting;
    // A zero timer lets the first Shooting step fire at once.
    shootTimer = 0;
    shootCount = static_cast<float>(AttackWeapon().burstCount);
}

}  // namespace drennvale
