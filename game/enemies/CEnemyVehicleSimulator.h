#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/enemies/EnemySimulatorBase.h"
#include "game/enemies/IEnemyAnimation.h"

namespace engine {
class Transform;
}

namespace drennvale {

// The level-design preview of an enemy vehicle: the vehicle's state machine with its inertia (speeding up,
// braking, limited turning) on a stage entry's route, stepped from outside, with no weapons, health or
// player. Its attacks are timed by the first weapon of its definition, it faces a fixed player position
// with its body or an optional turret part, steps its animator by hand and dies after a random life time.
// Nothing in play creates or steps it.
class CEnemyVehicleSimulator : public EnemySimulatorBase {
public:
    // Settings, set on the preview template.
    float acceleration = 4;                 // units per second squared, speeding up and braking
    float moveSpeed = 4;                    // top speed
    float rotationSpeed = 8;                // top angular speed, degrees per second
    float angularAcceleration = 10;         // degrees per second squared
    engine::Ref<engine::Transform> turret;  // turns toward the player when the body does not
    float turretSpeed = 8;                  // interpolation factor per second
    bool alwaysLookAtPlayer = false;
    bool canMoveSideways = false;
    bool lookWithBody = false;
    bool canMoveWhileRotating = false;
    bool onlyMoveForwards = false;

    // Run-time state; a restart keeps the speed, the turn and the moving direction.
    engine::Vector3 angularVelocity;  // along the world up axis, degrees per second
    engine::Ref<IEnemyAnimation> vehicleAnimation;
    float movingSpeed = 0;
    engine::Vector3 movingDirection = engine::Vector3::forward;
    float shootCount = 0;

    void SetEnemyData(const StageEnemyData& enemyData, const engine::Vector3& playerPos, int chapter,
                      const engine::Vector2& dieTimeRange) override;

protected:
    // Also the body animation, which is then set up for a preview.
    void LookUp() override;
    void Step(float dt) override;
    void Shoot() override;
    float TopSpeed() const override { return moveSpeed; }

private:
    void UpdateAiming(float dt);
    void UpdateMovingToPoint(float dt);
    void UpdateShooting(float dt);
    // True while the attack runs; called once per step of the Shooting state.
    bool AttackRunning(float dt);

    void LookAtPlayer(float dt);
    void Rotate(const engine::Quaternion& targetRotation, float deltaAngle, float dt);
    // Toward `dir` over `distance`; true while it turns toward the travel direction.
    bool MoveToDirection(const engine::Vector3& dir, float distance, bool moveSideways, float dt);
    // Brakes; true while it still glides.
    bool StopMoving(float dt);
    engine::Vector3 Offset(const engine::Vector3& to) const { return to - frameStart; }
};

}  // namespace drennvale
