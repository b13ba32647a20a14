#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/Collision.h"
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

// The engine's physics: the registry of enabled colliders and bodies, the queries behind Physics, and the
// fixed step (bodies, contacts, trigger events). Queries find candidates in a dynamic box tree over the
// colliders' bounds, then test them exactly in enable order, so results (ties included) are those of a scan
// of every collider. Each query first brings the tree up to date with colliders moved since the last one,
// found by comparing every collider's transform and shape version with those its leaf was placed at.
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
    enum class TriggerEvent : uint8_t { Enter, Stay, Exit };
    struct Pair {
        uint64_t key;
        Collider* a;  // lower serial
        Collider* b;
    };
    struct PendingTrigger {
        TriggerEvent kind;
        uint64_t key;
        Ref<Collider> a, b;
    };
    struct Contact {
        uint64_t key;
        Collider* self;   // the dynamic body's collider
        Collider* other;  // a static or kinematic collider
        Vector3 point;
        Vector3 normal;   // from other toward self
        float depth;
        Vector3 velocity;  // the body's velocity at the touch
    };
    struct PendingCollision {
        Ref<Collider> self, other;
        Collision collision;
    };

    // A collider's place in the broad phase, and the versions its bounds were taken at.
    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        const Transform* transform = nullptr;
        uint64_t order = 0;            // enable order; also tells a reused slot from the one a query saw
        uint64_t version = 0;          // transform world version
        uint32_t shape = 0;            // collider shape version
        int32_t leaf = AabbTree::kNull;  // kNull: bounds not finite, kept in m_Unbounded
        int32_t nextFree = -1;
    };
    struct Candidate {
        uint64_t order;
        int32_t proxy;
    };
    // A query's candidates, sorted by enable order: the colliders whose leaf boxes pass `test`, which must
    // hold for every box containing one that passes. A slice of m_Candidates, which works as a stack so a
    // query run from a visitor appends after its caller's slice; dropped when the query ends.
    class Candidates {
    public:
        template <class Test>
        Candidates(const PhysicsSystem& system, Test&& test);
        Candidates(const Candidates&) = delete;
        Candidates& operator=(const Candidates&) = delete;
        ~Candidates() { m_System.m_Candidates.resize(m_Begin); }
        size_t size() const { return m_End - m_Begin; }
        // The collider of the i-th candidate, or null when it was unregistered since it was collected.
        Collider* operator[](size_t i) const;

    private:
        const PhysicsSystem& m_System;
        size_t m_Begin, m_End;
    };

    void SyncBroadPhase() const;
    void UpdateProxy(int32_t index) const;
    void PlaceProxy(int32_t index) const;
    void ReleaseProxy(int32_t index);

    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    bool LayersIgnored(const Collider* a, const Collider* b) const;
    template <class Visit>
    void Sweep(const CastInput& input, const QueryFilter& filter, Visit&& visit) const;

    void AssignBodies();
    void StepBodies(float dt);
    void ResolveBody(Rigidbody* body);
    bool Supported(const Rigidbody* body) const;
    bool IsObstacleFor(const Collider* other, const Rigidbody* body) const;
    void RecordContact(const Contact& contact);
    void FindContactsChanges();
    void FindTriggerPairs();
    void DispatchPending();
    void DispatchTrigger(TriggerEvent kind, Collider* a, Collider* b);

    std::vector<Collider*> m_Colliders;  // enabled and active, in enable order
    std::vector<int32_t> m_ProxyOf;      // each collider's proxy, parallel to m_Colliders
    mutable std::vector<Proxy> m_Proxies;
    mutable bool m_Synced = false;  // the proxies matched every transform and shape as of these epochs
    mutable uint64_t m_SyncedTransforms = 0;
    mutable uint64_t m_SyncedShapes = 0;
    int32_t m_FreeProxy = -1;
    uint64_t m_NextOrder = 0;
    mutable AabbTree m_Tree;
    mutable std::vector<int32_t> m_Unbounded;  // proxies of colliders whose bounds are not finite
    mutable std::vector<Candidate> m_Candidates;
    std::vector<Rigidbody*> m_Bodies;
    uint32_t m_NextSerial = 0;
    bool m_QueriesHitTriggers = false;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
    uint32_t m_IgnoreMatrix[32] = {};

    std::vector<Pair> m_Pairs, m_PairScratch;  // sorted by key
    std::vector<PendingTrigger> m_PendingTriggers;
    std::vector<Contact> m_Contacts, m_ContactScratch;  // sorted by key
    std::vector<PendingCollision> m_PendingCollisions;
};

}  // namespace engine

#include "engine/world/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

inline Collider* PhysicsSystem::Candidates::operator[](size_t i) const {
    const Candidate& candidate = m_System.m_Candidates[m_Begin + i];
    const Proxy& proxy = m_System.m_Proxies[static_cast<size_t>(candidate.proxy)];
    return proxy.order == candidate.order ? proxy.collider : nullptr;
}

template <class Test>
PhysicsSystem::Candidates::Candidates(const PhysicsSystem& system, Test&& test) : m_System(system) {
    system.SyncBroadPhase();
    auto& out = system.m_Candidates;
    m_Begin = out.size();
    auto add = [&](int32_t proxy) { out.push_back({system.m_Proxies[static_cast<size_t>(proxy)].order, proxy}); };
    system.m_Tree.Query(test, add);
    for (int32_t proxy : system.m_Unbounded) add(proxy);
    m_End = out.size();
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(m_Begin), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
}

template <class Visit>
void PhysicsSystem::ForEachOverlap(const Vector3& center, float radius, int mask, QueryTriggerInteraction triggers,
                                   Visit&& visit) const {
    if (!(radius >= 0.0f)) return;
    const bool withTriggers = HitsTriggers(triggers);
    const geometry::Aabb sphere{center - Vector3(radius, radius, radius), center + Vector3(radius, radius, radius)};
    // geometry::Overlaps, inline for the tree walk: a box containing a collider's bounds passes whenever
    // they do.
    const Candidates candidates(*this, [&sphere](const geometry::Aabb& box) {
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
