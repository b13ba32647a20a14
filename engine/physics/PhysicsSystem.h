#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/world/EngineSystem.h"
#include "engine/world/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The engine's physics: the registry of enabled colliders and bodies, the queries behind Physics
// (PhysicsQueries, over the BroadPhase), and the fixed step: it moves the bodies, and its ContactTracker turns
// their touches and the trigger overlaps into events.
class PhysicsSystem final : public EngineSystem {
public:
    // Before other systems' fixed step: what waits on a fixed step sees its results.
    SystemOrder order() const override { return SystemOrder::Physics; }
    void OnFixedStep() override;
    void OnComponentDestroyed(Component* component) override;

    void Register(Collider* collider);
    // Drops the collider's pairs at once, sending their trigger exits.
    void Unregister(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    const std::vector<Collider*>& colliders() const { return m_Colliders; }

    const PhysicsQueries& queries() const { return m_Queries; }
    bool queriesHitTriggers() const { return m_Queries.queriesHitTriggers(); }
    void SetQueriesHitTriggers(bool value) { m_Queries.SetQueriesHitTriggers(value); }
    const Vector3& gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& value) { m_Gravity = value; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

private:
    friend class ContactTracker;

    bool LayersIgnored(const Collider* a, const Collider* b) const;

    void AssignBodies();
    void StepBodies(float dt);
    void ResolveBody(Rigidbody* body);
    bool Supported(const Rigidbody* body) const;
    bool IsObstacleFor(const Collider* other, const Rigidbody* body) const;

    std::vector<Collider*> m_Colliders;  // enabled and active, in enable order
    std::vector<int32_t> m_ProxyOf;      // each collider's broad-phase proxy, parallel to m_Colliders
    BroadPhase m_BroadPhase;
    PhysicsQueries m_Queries{m_BroadPhase};
    std::vector<Rigidbody*> m_Bodies;
    uint32_t m_NextSerial = 0;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
    uint32_t m_IgnoreMatrix[32] = {};
    ContactTracker m_Touches;
};

}  // namespace engine
