#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// Force: mass-scaled, over the step. Acceleration: over the step, mass ignored. Impulse: mass-scaled,
// at once. VelocityChange: at once, mass ignored.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

// A body moved by the physics step. Its motion is deliberately simple (integrated velocity, gravity, drag,
// push-out from static and kinematic colliders with friction, no rotation from contacts); its state
// (velocity, forces, sleep) is exact. A kinematic body is moved only by its transform or MovePosition.
class Rigidbody final : public Component {
public:
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value) { m_UseGravity = value; }
    float mass() const { return m_Mass; }
    // Non-positive masses are logged and ignored.
    void SetMass(float value);
    float drag() const { return m_Drag; }
    void SetDrag(float value) { m_Drag = value < 0.0f ? 0.0f : value; }
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float value) { m_AngularDrag = value < 0.0f ? 0.0f : value; }
    const Vector3& velocity() const { return m_Velocity; }
    void SetVelocity(const Vector3& value);
    // Radians per second about world axes.
    const Vector3& angularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(const Vector3& value);
    float maxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float value) { m_MaxAngularVelocity = value < 0.0f ? 0.0f : value; }
    RigidbodyConstraints constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints value) { m_Constraints = value; }

    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` scaled by 1 - distance / radius (nothing at or past the radius; a radius
    // of 0 or less means no fall-off). The direction is taken from a centre lowered by `upwardsModifier`,
    // which lifts what it pushes.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body there at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return m_Sleeping; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class ContactTracker;

    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_MaxAngularVelocity = 7.0f;
    Vector3 m_Velocity;
    Vector3 m_AngularVelocity;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;

    Vector3 m_Force;   // accumulated for the next step, as accelerations (already divided by mass)
    Vector3 m_Torque;  // likewise, as angular accelerations
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    Vector3 m_MovePosition;
    Quaternion m_MoveRotation;
    bool m_Sleeping = false;
    int m_StillSteps = 0;
};

}  // namespace engine
