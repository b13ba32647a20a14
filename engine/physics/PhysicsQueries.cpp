#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool InMask(int mask, const Collider* c) {
    return ((static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u) != 0;
}

// geometry::RayHitsAabb with the per-ray work done once, for the many boxes of a tree walk. With finite
// inputs (and boxes: the tree keeps only finite ones) no NaN can arise, and then its min/max form takes
// the same decisions as RayHitsAabb's branches; other inputs take RayHitsAabb itself. Either way the test
// is monotone in the box (float rounding is), so it passes every box containing one it passes.
class RayBoxTest {
public:
    RayBoxTest(const Vector3& origin, const Vector3& direction, float inflate, float maxDistance)
        : m_Origin(origin), m_Direction(direction), m_Inflate(inflate), m_MaxDistance(maxDistance) {
        m_Exact = !(std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                    std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
                    std::isfinite(inflate) && !std::isnan(maxDistance));
        m_X = Axis(origin.x, direction.x);
        m_Y = Axis(origin.y, direction.y);
        m_Z = Axis(origin.z, direction.z);
    }

    bool operator()(const geometry::Aabb& box) const {
        if (m_Exact) return geometry::RayHitsAabb(box, m_Origin, m_Direction, m_Inflate, m_MaxDistance);
        float tmin = 0.0f, tmax = m_MaxDistance;
        bool inside = true;
        m_X.Clip(box.min.x - m_Inflate, box.max.x + m_Inflate, tmin, tmax, inside);
        m_Y.Clip(box.min.y - m_Inflate, box.max.y + m_Inflate, tmin, tmax, inside);
        m_Z.Clip(box.min.z - m_Inflate, box.max.z + m_Inflate, tmin, tmax, inside);
        return inside & (tmin <= tmax);
    }

private:
    struct Axis {
        float origin = 0.0f, inverse = 0.0f;
        bool parallel = false;

        Axis() = default;
        Axis(float o, float d) : origin(o), parallel(std::fabs(d) < kParallel) { inverse = parallel ? 0.0f : 1.0f / d; }
        void Clip(float lo, float hi, float& tmin, float& tmax, bool& inside) const {
            if (parallel) {
                inside &= (lo <= origin) & (origin <= hi);
                return;
            }
            const float t1 = (lo - origin) * inverse, t2 = (hi - origin) * inverse;
            tmin = std::max(tmin, std::min(t1, t2));
            tmax = std::min(tmax, std::max(t1, t2));
        }
    };
    static constexpr float kParallel = 1e-12f;  // as in RayHitsAabb

    Vector3 m_Origin, m_Direction;
    float m_Inflate, m_MaxDistance;
    bool m_Exact;
    Axis m_X, m_Y, m_Z;
};

}  // namespace

bool PhysicsQueries::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return m_QueriesHitTriggers;
}

template <class Visit>
void PhysicsQueries::Sweep(const CastInput& input, const QueryFilter& filter, Visit&& visit) const {
    const Vector3& origin = input.origin;
    const Vector3& direction = input.direction;
    const float radius = input.radius;
    const float maxDistance = input.maxDistance;
    const int mask = filter.mask;
    const QueryTriggerInteraction triggers = filter.triggers;
    const float length = direction.magnitude();
    if (!(length > 1e-6f) || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return;
    const Vector3 d = direction / length;
    const bool withTriggers = HitsTriggers(triggers);
    // The exact box test below is monotone in the box and in the distance: every collider it can pass at
    // some reach is a candidate, its leaf's fat box and all boxes above it passing at the full distance.
    const BroadPhase::Candidates candidates(m_BroadPhase, RayBoxTest(origin, d, radius, maxDistance));
    float reach = maxDistance;
    for (size_t i = 0; i < candidates.size(); ++i) {
        Collider* c = candidates[i];
        if (!c || !InMask(mask, c) || (c->m_IsTrigger && !withTriggers)) continue;
        // No Refresh: the broad phase sync has just brought every collider's cache up to date.
        if (!geometry::RayHitsAabb(c->m_Aabb, origin, d, radius, reach)) continue;
        geometry::CastHit cast;
        if (!geometry::Cast(c->m_Shape, origin, d, radius, reach, cast)) continue;
        reach = visit(c, cast, reach);
    }
}

namespace {
void Fill(RaycastHit& out, Collider* c, const geometry::CastHit& cast) {
    out.point = cast.point;
    out.normal = cast.normal;
    out.distance = cast.distance;
    out.collider = c;
}
}  // namespace

bool PhysicsQueries::CastNearest(const CastInput& input, const QueryFilter& filter, RaycastHit* hit) const {
    bool found = false;
    Sweep(input, filter, [&](Collider* c, const geometry::CastHit& cast, float) {
        found = true;
        if (hit) Fill(*hit, c, cast);
        return cast.distance;  // only nearer hits from now on
    });
    return found;
}

void PhysicsQueries::CastAll(const CastInput& input, const QueryFilter& filter, std::vector<RaycastHit>& out) const {
    Sweep(input, filter, [&](Collider* c, const geometry::CastHit& cast, float reach) {
        Fill(out.emplace_back(), c, cast);
        return reach;
    });
}

int PhysicsQueries::CastInto(const CastInput& input, const QueryFilter& filter, std::span<RaycastHit> out) const {
    const int capacity = static_cast<int>(out.size());
    int count = 0;
    if (capacity == 0) return 0;
    Sweep(input, filter, [&](Collider* c, const geometry::CastHit& cast, float reach) {
        if (count < capacity) {
            Fill(out[static_cast<size_t>(count++)], c, cast);
        } else {
            // Full: the new hit replaces the farthest one kept.
            auto far = std::max_element(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
                return a.distance < b.distance;
            });
            Fill(*far, c, cast);
        }
        if (count < capacity) return reach;
        float farthest = 0.0f;
        for (const RaycastHit& h : out) farthest = std::max(farthest, h.distance);
        return farthest;
    });
    return count;
}

}  // namespace engine
