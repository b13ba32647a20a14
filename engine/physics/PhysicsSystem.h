#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a cast sweeps: a ray when `radius` is 0.
struct CastInput {
    Vector3 origin;
    Vector3 direction;
    float radius = 0.0f;
    float maxDistance = 0.0f;
};
// Which colliders a query sees.
struct QueryFilter {
    int mask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

// The engine's physics: the registry of enabled colliders and bodies, the queries behind Physics (their
// candidates from the BroadPhase), and the fixed step: it moves the bodies, and its ContactTracker turns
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

    bool queriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { m_QueriesHitTriggers = value; }
    const Vector3& gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& value) { m_Gravity = value; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Nearest hit into `hit` (may be null).
    bool CastNearest(const CastInput& input, const QueryFilter& filter, RaycastHit* hit) const;
    void CastAll(const CastInput& input, const QueryFilter& filter, std::vector<RaycastHit>& out) const;
    int CastInto(const CastInput& input, const QueryFilter& filter, std::span<RaycastHit> out) const;
    // Visits colliders touching the sphere in enable order until `visit` returns false. `visit` may disable
    // or destroy colliders: those not visited yet are then skipped.
    template <class Visit>
    void ForEachOverlap(const Vector3& center, float radius, int mask, QueryTriggerInteraction triggers,
                        Visit&& visit) const;

private:
    friend class ContactTracker;

    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    bool LayersIgnored(const Collider* a, const Collider* b) const;
    template <class Visit>
    void Sweep(const CastInput& input, const QueryFilter& filter, Visit&& visit) const;

    void AssignBodies();
    void StepBodies(float dt);
    void ResolveBody(Rigidbody* body);
    bool Supported(const Rigidbody* body) const;
    bool IsObstacleFor(const Collider* other, const Rigidbody* body) const;

    std::vector<Collider*> m_Colliders;  // enabled and active, in enable order
    std::vector<int32_t> m_ProxyOf;      // each collider's broad-phase proxy, parallel to m_Colliders
    BroadPhase m_BroadPhase;
    std::vector<Rigidbody*> m_Bodies;
    uint32_t m_NextSerial = 0;
    bool m_QueriesHitTriggers = false;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
    uint32_t m_IgnoreMatrix[32] = {};
    ContactTracker m_Touches;
};

}  // namespace engine

#include "engine/world/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

template <class Visit>
void PhysicsSystem::ForEachOverlap(const Vector3& center, float radius, int mask, QueryTriggerInteraction triggers,
                                   Visit&& visit) const {
    if (!(radius >= 0.0f)) return;
    const bool withTriggers = HitsTriggers(triggers);
    const geometry::Aabb sphere{center - Vector3(radius, radius, radius), center + Vector3(radius, radius, radius)};
    // geometry::Overlaps, inline for the tree walk: a box containing a collider's bounds passes whenever
    // they do.
    const BroadPhase::Candidates candidates(m_BroadPhase, [&sphere](const geometry::Aabb& box) {
        return box.min.x <= sphere.max.x && box.max.x >= sphere.min.x && box.min.y <= sphere.max.y &&
               box.max.y >= sphere.min.y && box.min.z <= sphere.max.z && box.max.z >= sphere.min.z;
    });
    for (size_t i = 0; i < candidates.size(); ++i) {
        Collider* c = candidates[i];
        if (!c) continue;
        if (!((static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u)) continue;
        if (c->m_IsTrigger && !withTriggers) continue;
        c->Refresh();
        if (!geometry::Overlaps(c->m_Aabb, sphere)) continue;
        if (!geometry::OverlapsSphere(c->m_Shape, center, radius)) continue;
        if (!visit(c)) return;
    }
}

}  // namespace engine
