#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/AabbTree.h"

namespace engine {

class Collider;
class Transform;

// The queries' broad phase: a dynamic box tree over the registered colliders' bounds. A query finds its
// candidates here, then tests them exactly in enable order, so results (ties included) are those of a
// scan of every collider. Each query first brings the tree up to date with colliders moved since the last
// one, found by comparing every collider's transform and shape version with those its leaf was placed at.
class BroadPhase {
public:
    // Places a registered collider (refreshing it); returns its proxy.
    int32_t Add(Collider* collider);
    void Remove(int32_t proxy);
    // A collider came or went: the next sync walks every proxy.
    void Invalidate() { m_Synced = false; }
    // Room for a query's candidates (and one nested query's) up front: queries allocate nothing.
    void ReserveCandidates(size_t colliders) {
        if (m_Candidates.capacity() < 2 * colliders) m_Candidates.reserve(4 * colliders);
    }

    // A query's candidates, sorted by enable order: the colliders whose leaf boxes pass `test`, which must
    // hold for every box containing one that passes. A slice of m_Candidates, which works as a stack so a
    // query run from a visitor appends after its caller's slice; dropped when the query ends.
    class Candidates {
    public:
        template <class Test>
        Candidates(const BroadPhase& phase, Test&& test);
        Candidates(const Candidates&) = delete;
        Candidates& operator=(const Candidates&) = delete;
        ~Candidates() { m_Phase.m_Candidates.resize(m_Begin); }
        size_t size() const { return m_End - m_Begin; }
        // The collider of the i-th candidate, or null when it was unregistered since it was collected.
        Collider* operator[](size_t i) const;

    private:
        const BroadPhase& m_Phase;
        size_t m_Begin, m_End;
    };

private:
    // A collider's place in the broad phase, and the versions its bounds were taken at.
    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        const Transform* transform = nullptr;
        uint64_t order = 0;              // enable order; also tells a reused slot from the one a query saw
        uint64_t version = 0;            // transform world version
        uint32_t shape = 0;              // collider shape version
        int32_t leaf = AabbTree::kNull;  // kNull: bounds not finite, kept in m_Unbounded
        int32_t nextFree = -1;
    };
    struct Candidate {
        uint64_t order;
        int32_t proxy;
    };

    void Sync() const;
    void UpdateProxy(int32_t index) const;
    void PlaceProxy(int32_t index) const;

    mutable std::vector<Proxy> m_Proxies;
    mutable bool m_Synced = false;  // the proxies matched every transform and shape as of these epochs
    mutable uint64_t m_SyncedTransforms = 0;
    mutable uint64_t m_SyncedShapes = 0;
    int32_t m_FreeProxy = -1;
    uint64_t m_NextOrder = 0;
    mutable AabbTree m_Tree;
    mutable std::vector<int32_t> m_Unbounded;  // proxies of colliders whose bounds are not finite
    mutable std::vector<Candidate> m_Candidates;
};

inline Collider* BroadPhase::Candidates::operator[](size_t i) const {
    const Candidate& candidate = m_Phase.m_Candidates[m_Begin + i];
    const Proxy& proxy = m_Phase.m_Proxies[static_cast<size_t>(candidate.proxy)];
    return proxy.order == candidate.order ? proxy.collider : nullptr;
}

template <class Test>
BroadPhase::Candidates::Candidates(const BroadPhase& phase, Test&& test) : m_Phase(phase) {
    phase.Sync();
    auto& out = phase.m_Candidates;
    m_Begin = out.size();
    auto add = [&](int32_t proxy) { out.push_back({phase.m_Proxies[static_cast<size_t>(proxy)].order, proxy}); };
    phase.m_Tree.Query(test, add);
    for (int32_t proxy : phase.m_Unbounded) add(proxy);
    m_End = out.size();
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(m_Begin), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
}

}  // namespace engine
