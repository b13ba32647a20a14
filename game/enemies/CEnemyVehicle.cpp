#include "game/enemies/CEnemyVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/IEnemyAnimation.h"
#include "game/enemies/IEnemyShooting.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kReachedSqr = 0.01f;  // a point is reached within 0.1

float Dt() { return engine::Time::deltaTime(); }

// Signed degrees from `wanted` to the forward axis about the world up axis.
float AngleToForward(const Vector3& wanted, const Vector3& forward) {
    return Vector3::SignedAngle(wanted, forward, Vector3::up);
}

}  // namespace

void CEnemyVehicle::SetComponents() {
    EnemyControllerBase::SetComponents();
    animation = GetComponent<IEnemyAnimation>();
}

void CEnemyVehicle::SetEnemyData(const StageEnemyData& enemyData) {
    SetComponents();
    // A pooled vehicle starts at rest, whatever it was doing when it was put away.
    movingSpeed = 0;
    angularVelocity = Vector3::zero;
    movingDirection = transform()->forward();
    aiming = false;
    // The cinematic toggle switches every collider; a melee blade's set-up after it switches it back off.
    ToggleCinematic(enemyData.isCinematic);
    SetupWeapons();
    StartRoute(enemyData, false);
    SetNextShootTime();
}

float CEnemyVehicle::SpeedPercent() const {
    return moveSpeed > 0 ? std::clamp(movingSpeed / moveSpeed, 0.0f, 1.0f) : 0.0f;
}

void CEnemyVehicle::Update() {
    if (currentPoint < 0) return;  // never started on a route
    const CEnemyHealth* health = enemyHealth.get();
    // A dead vehicle stops where it is: no glide and no body animation.
    if (health && health->dead) return;
    aiming = false;
    switch (currentState) {
        case SoldierState::Aiming: UpdateAiming(); break;
        case SoldierState::MovingToPoint: UpdateMovingToPoint(); break;
        case SoldierState::MovingToShoot:
            if (AttackWayStep(currentWayPoint.AttackPosition())) StartAttack();
            break;
        case SoldierState::Telling: UpdateTelling(); break;
        case SoldierState::Shooting: UpdateShooting(); break;
        case SoldierState::MovingBackFromShoot:
            if (AttackWayStep(currentWayPoint.position)) currentState = SoldierState::Aiming;
            break;
        case SoldierState::JumpingToPoint: break;
    }
    Animate();
}

void CEnemyVehicle::UpdateAiming() {
    const EnemyWayPoint& point = currentWayPoint;
    if (point.shootMode != EnemyWayPoint::PoseType::None) {
        LookAtPlayer();
        nextShootTimer -= Dt();
        if (nextShootTimer < 0) {
            if ((point.AttackPosition() - transform()->position()).sqrMagnitude() > kReachedSqr)
                currentState = SoldierState::MovingToShoot;
            else
                StartAttack();
        }
    }
    timer -= Dt();
    const bool gliding = StopMoving();
    // At the route's end the vehicle stays where it is: there is nothing more to advance to.
    if (!gliding && timer <= 0 && !routeEnded) AdvanceFromPoint();
}

void CEnemyVehicle::UpdateMovingToPoint() {
    const EnemyWayPoint& point = currentWayPoint;
    const Vector3 offset = point.position - transform()->position();
    if (offset.sqrMagnitude() < kReachedSqr) {
        pointReached = true;
        currentState = SoldierState::Aiming;
        return;
    }
    const bool attacks =
        point.shootMode != EnemyWayPoint::PoseType::None && point.reachMode != EnemyWayPoint::MovementType::Roll;
    const bool sideways = canMoveSideways && (attacks || alwaysLookAtPlayer);
    const bool turning = MoveToDirection(offset.normalized(), offset.magnitude(), sideways);
    if (attacks) {
        LookAtPlayer();
        if (!point.shootAndMove) return;
        nextShootTimer -= Dt();
        // A shot due while the vehicle still turns toward its way waits until it faces it.
        if (nextShootTimer < 0 && !turning) ShootOnTheMove();
    } else if (alwaysLookAtPlayer) {
        LookAtPlayer();
    }
}

bool CEnemyVehicle::AttackWayStep(const Vector3& target) {
    const Vector3 offset = target - transform()->position();
    if (offset.sqrMagnitude() < kReachedSqr) return true;
    LookAtPlayer();
    MoveToDirection(offset.normalized(), offset.magnitude(), canMoveSideways);
    return false;
}

void CEnemyVehicle::UpdateTelling() {
    LookAtPlayer();
    TellStep();
    StopMoving();
}

void CEnemyVehicle::UpdateShooting() {
    LookAtPlayer();
    const IEnemyShooting* weapon = SelectedWeapon();
    static constexpr int kShootState = engine::Animator::StringToHash("Shoot");
    const bool busy = (weapon && weapon->Shooting()) || IsPlayingState(kShootState);
    if (!busy) {
        if (!pointReached)
            currentState = SoldierState::MovingToPoint;  // the attack began on the move
        else if ((currentWayPoint.position - transform()->position()).sqrMagnitude() > kReachedSqr)
            currentState = SoldierState::MovingBackFromShoot;
        else
            currentState = SoldierState::Aiming;
        SetNextShootTime();
    }
    StopMoving();
}

void CEnemyVehicle::Rotate(const Quaternion& targetRotation, float deltaAngle) {
    const float dt = Dt();
    const float w = std::fabs(angularVelocity.y);
    const float stoppingAngle = angularAcceleration > 0 ? w * w / (2 * angularAcceleration) : 0.0f;
    // Speed the turn up toward the target while it can still stop in time, then brake.
    const float s = stoppingAngle < std::fabs(deltaAngle) ? -1.0f : 1.0f;
    const float side = deltaAngle > 0 ? 1.0f : (deltaAngle < 0 ? -1.0f : 0.0f);
    angularVelocity += Vector3::up * (s * side * angularAcceleration * dt);
    angularVelocity = Vector3::ClampMagnitude(angularVelocity, std::max(rotationSpeed, 0.0f));
    engine::Transform* t = transform();
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), targetRotation, angularVelocity.magnitude() * dt));
}

bool CEnemyVehicle::MoveToDirection(const Vector3& dir, float distance, bool moveSideways) {
    engine::Transform* t = transform();
    const float dt = Dt();
    Vector3 flat = dir;
    flat.y = 0;
    flat = flat.normalized();
    const float angle = AngleToForward(flat, t->forward());
    bool turning = false;
    if (!moveSideways && std::fabs(angle) > kAlignedAngle) {
        Rotate(Quaternion::LookRotation(flat), angle);
        turning = true;
        if (!canMoveWhileRotating) return true;
    }
    // Brake once the distance left is what it takes to stop, so that it comes to rest on the target.
    const float braking = acceleration > 0 ? movingSpeed * movingSpeed / (2 * acceleration) : 0.0f;
    movingSpeed += (braking < distance ? acceleration : -acceleration) * dt;
    movingSpeed = std::clamp(movingSpeed, 0.0f, std::max(moveSpeed, 0.0f));
    movingDirection = onlyMoveForwards ? t->forward() : dir;
    t->SetPosition(t->position() + dir * (dt * movingSpeed));
    if (!moveSideways && std::fabs(angle) < kAlignedAngle) angularVelocity = Vector3::zero;
    return turning;
}

bool CEnemyVehicle::StopMoving() {
    if (movingSpeed <= 0) return false;
    const float dt = Dt();
    movingSpeed = std::clamp(movingSpeed - acceleration * dt, 0.0f, std::max(moveSpeed, 0.0f));
    engine::Transform* t = transform();
    t->SetPosition(t->position() + movingDirection * (dt * movingSpeed));
    return true;
}

void CEnemyVehicle::LookAtPlayer() {
    aiming = true;
    if (!lookWithBody) {
        if (IEnemyShooting* weapon = SelectedWeapon()) weapon->AimToPlayer();
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    if (!player) return;
    engine::Transform* t = transform();
    Vector3 toPlayer = player->transform()->position() - t->position();
    toPlayer.y = 0;
    if (toPlayer.sqrMagnitude() <= 0) return;
    toPlayer = toPlayer.normalized();
    const float angle = AngleToForward(toPlayer, t->forward());
    if (std::fabs(angle) > kAlignedAngle)
        Rotate(Quaternion::LookRotation(toPlayer), angle);
    else
        angularVelocity = Vector3::zero;
}

void CEnemyVehicle::Animate() {
    IEnemyAnimation* body = animation.get();
    if (!body) return;
    // Authored zero speeds give a still body rather than a division by zero.
    const Vector3 turn = rotationSpeed > 0 ? angularVelocity / rotationSpeed : Vector3::zero;
    const Vector3 velocity = moveSpeed > 0 ? movingDirection * (movingSpeed / moveSpeed) : Vector3::zero;
    body->AnimateMovement(Dt(), turn, velocity);
}

}  // namespace drennvale
