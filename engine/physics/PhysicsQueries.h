#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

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

// The queries behind Physics: candidates from the broad phase, then exact tests in enable order.
class PhysicsQueries {
public:
    explicit PhysicsQueries(const BroadPhase& broadPhase) : m_BroadPhase(broadPhase) {}
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    bool queriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { m_QueriesHitTriggers = value; }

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
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    template <class Visit>
    void Sweep(const CastInput& input, const QueryFilter& filter, Visit&& visit) const;

    const BroadPhase& m_BroadPhase;
    bool m_QueriesHitTriggers = false;
};

}  // namespace engine

#include "engine/physics/Collider.h"
#include "engine/world/GameObject.h"

namespace engine {

template <class Visit>
void PhysicsQueries::ForEachOverlap(const Vector3& center, float radius, int mask, QueryTriggerInteraction triggers,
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
