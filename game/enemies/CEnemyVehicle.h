#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/enemies/EnemyControllerBase.h"

namespace drennvale {

class IEnemyAnimation;

// An enemy vehicle (tank, armoured car, helicopter) on its route of way points. Unlike a soldier it has
// inertia: it speeds up and brakes at a fixed rate so that it comes to rest on its target, and turns with a
// limited angular acceleration and speed. It aims by turning its body or lets its selected weapon aim, and
// feeds its body animation from its motion.
class CEnemyVehicle : public EnemyControllerBase {
public:
    // The spine's turn rate reported to companions, whatever the vehicle's own turn rate.
    static constexpr float kReportedRotationSpeed = 8;
    // Facings closer than this, in degrees, count as aligned.
    static constexpr float kAlignedAngle = 0.5f;

    // Settings, set on the template.
    float acceleration = 4;          // units per second squared, speeding up and braking
    float moveSpeed = 4;             // top speed, units per second
    float rotationSpeed = 8;         // top angular speed, degrees per second
    float angularAcceleration = 10;  // degrees per second squared
    bool alwaysLookAtPlayer = false;
    bool canMoveSideways = false;       // may travel without facing its way while it aims
    bool lookWithBody = false;          // aims by turning its body; otherwise its selected weapon aims
    bool canMoveWhileRotating = false;  // may travel while still turning toward its way
    bool onlyMoveForwards = false;      // reports its forward axis as the moving direction

    // Run-time state.
    engine::Ref<IEnemyAnimation> animation;
    engine::Vector3 angularVelocity;  // along the world up axis, degrees per second
    float movingSpeed = 0;
    engine::Vector3 movingDirection = engine::Vector3::forward;
    bool aiming = false;

    bool Aiming() const override { return aiming; }
    bool AimAtBone() const override { return false; }
    float RotationSpeed() const override { return kReportedRotationSpeed; }
    // Starts the vehicle on the entry's route, at rest.
    void SetEnemyData(const StageEnemyData& enemyData) override;

    void SetComponents() override;
    void Update() override;

    // The share of the top speed in use, 0..1 (0 for a vehicle that may not move).
    float SpeedPercent() const;

    // One frame of turning toward `targetRotation`, `deltaAngle` degrees away (signed, from the wanted
    // direction to the forward axis): speeds the turn up, then brakes it so that it stops on the target.
    void Rotate(const engine::Quaternion& targetRotation, float deltaAngle);
    // One frame of travel along `dir` with `distance` to go; true while it still turns toward its way.
    bool MoveToDirection(const engine::Vector3& dir, float distance, bool moveSideways);
    // One frame of braking along the last moving direction; true while it still glides.
    bool StopMoving();
    void LookAtPlayer();

private:
    void UpdateAiming();
    void UpdateMovingToPoint();
    void UpdateTelling();
    void UpdateShooting();
    // One frame toward the attack position or back to the point; true once there.
    bool AttackWayStep(const engine::Vector3& target);
    void Animate();
};

}  // namespace drennvale
