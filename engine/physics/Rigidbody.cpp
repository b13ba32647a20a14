/*
 * Keeps the motion state of one body: velocities, queued accelerations, pending move targets and
 * the sleep flag. Calls here change only that state and never write the transform, which they read
 * for the pose; PhysicsSystem, a friend, steps the bodies registered through OnEnable. Forces and
 * torques share one helper that either queues the value or changes the velocity at once, and then
 * they wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {

void Rigidbody::SetIsKinematic(bool value) {
    if (m_IsKinematic == value) return;
    m_IsKinematic = value;
    // Forces queued before the switch must not act after it; the velocities are kept.
    m_Force = m_Torque = Vector3::zero;
    WakeUp();
}

void Rigidbody::SetMass(float value) {
    // Written negated so that NaN is refused too; ApplyForce divides by the mass.
    if (!(value > 0.0f)) {
        Log::Error("Rigidbody: mass must be positive, got ", value);
        return;
    }
    m_Mass = value;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    m_Velocity = value;
    // Writing zero leaves a sleeping body asleep.
    if (value != Vector3::zero) WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    m_AngularVelocity = value;
    if (value != Vector3::zero) WakeUp();
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

namespace {
// Force modes for a linear or an angular quantity: `perStep` collects what acts over the next step.
void ApplyForce(const Vector3& value, ForceMode mode, float mass, Vector3& perStep, Vector3& velocity) {
    // With mass 2, a Force of 10 queues an acceleration of 5, while an Impulse of 10 adds 5 to the
    // velocity right away.
    switch (mode) {
        case ForceMode::Force: perStep += value / mass; break;
        case ForceMode::Acceleration: perStep += value; break;
        case ForceMode::Impulse: velocity += value / mass; break;
        case ForceMode::VelocityChange: velocity += value; break;
    }
}
}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_IsKinematic || force == Vector3::zero) return;
    ApplyForce(force, mode, m_Mass, m_Force, m_Velocity);
    WakeUp();
}

// The rotation is read at the call, so a later turn does not redirect a queued force.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

// A unit inertia per mass: turning is cosmetic.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_IsKinematic || torque == Vector3::zero) return;
    ApplyForce(torque, mode, m_Mass, m_Torque, m_AngularVelocity);
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 here = this->position();
    const float distance = Vector3::Distance(here, position);
    float scale = 1.0f;
    if (radius > 0.0f) {
        if (distance >= radius) return;
        // At distance 2.5 with radius 10 the scale is 0.75.
        scale = 1.0f - distance / radius;
    }
    // Only the direction uses the lowered centre; the fall-off above used the real one. A body 3
    // away along x with a modifier of 4 gets (3, 4, 0), normalized to (0.6, 0.8, 0).
    Vector3 away = here - (position - Vector3::up * upwardsModifier);
    const float length = away.magnitude();
    // A body at the lowered centre has no direction to normalize, so it goes straight up.
    away = length > 1e-6f ? away / length : Vector3::up;
    AddForce(away * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A second call before the step replaces the first target.
    m_MovePosition = position;
    m_HasMovePosition = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_MoveRotation = rotation;
    m_HasMoveRotation = true;
    WakeUp();
}

void Rigidbody::Sleep() {
    m_Sleeping = true;
    m_Velocity = m_AngularVelocity = Vector3::zero;
    // Queued forces go too, but a pending move target stays.
    m_Force = m_Torque = Vector3::zero;
}

void Rigidbody::WakeUp() {
    m_Sleeping = false;
    m_StillSteps = 0;
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsSystem>().AddBody(this); }

void Rigidbody::OnDisable() {
    if (Engine* engine = Engine::TryCurrent())
        if (auto* physics = engine->FindSystem<PhysicsSystem>()) physics->RemoveBody(this);
}

}  // namespace engine
