#include "engine/physics/Geometry.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <utility>

namespace engine::geometry {
namespace {
constexpr float kParallel = 1e-12f;
constexpr float kTiny = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return Vector3::Dot(a, b); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A broken pose (NaN or infinite position, rotation or scale) gives a shape no comparison can place: every
// test against it is false, which the cast and overlap maths would read as "inside" or "hit". Such a shape
// is never hit, never overlaps and never pushes.
bool Finite(const WorldShape& s) {
    if (!Finite(s.center)) return false;
    switch (s.type) {
        case ShapeType::Box:
            return Finite(s.axes[0]) && Finite(s.axes[1]) && Finite(s.axes[2]) && Finite(s.halfExtents);
        case ShapeType::Sphere: return std::isfinite(s.radius);
        case ShapeType::Capsule: return std::isfinite(s.radius) && Finite(s.p0) && Finite(s.p1);
    }
    return false;
}

// Unit vector along v, or `fallback` for a zero vector (Vector3::Normalize gives zero below 1e-5, too coarse
// for small shapes).
Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
    const float len2 = Dot(v, v);
    if (len2 <= kTiny * kTiny) return fallback;
    return v / std::sqrt(len2);
}

Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
    const Vector3 m = p - box.center;
    return {Dot(m, box.axes[0]), Dot(m, box.axes[1]), Dot(m, box.axes[2])};
}
Vector3 DirToLocal(const WorldShape& box, const Vector3& d) {
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}
Vector3 DirToWorld(const WorldShape& box, const Vector3& v) {
    return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}
Vector3 ClampToBox(const Vector3& local, const Vector3& h) {
    return {std::fmin(std::fmax(local.x, -h.x), h.x), std::fmin(std::fmax(local.y, -h.y), h.y),
            std::fmin(std::fmax(local.z, -h.z), h.z)};
}

// Entry of a ray into a sphere. False on a miss and when the ray starts strictly inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float maxT, float& t) {
    const Vector3 m = o - c;
    const float b = Dot(m, d);
    const float cc = Dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return false;  // outside and heading away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float tt = -b - std::sqrt(disc);
    if (tt < 0.0f) {
        if (cc < 0.0f) return false;
        tt = 0.0f;  // on the surface, heading in
    }
    if (tt > maxT) return false;
    t = tt;
    return true;
}

// Entry of a ray into the local box [-h, h]: distance and the entered face (axis, sign). False on a miss,
// beyond maxT, and when the ray starts inside.
bool RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float maxT, float& t, int& axis, float& sign) {
    float tmin = -Mathf::Infinity;
    float tmax = maxT;
    axis = -1;
    sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        // The entered face follows the direction, not the order of t1 and t2: they tie on a flat box.
        float s = -1.0f;  // heading along +axis: enters through the -h face
        if (d[i] < 0.0f) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.0f) return false;
    t = tmin;
    return true;
}

// Entry of a ray into the side of the cylinder of radius r around a->b (no caps). The caller knows the
// origin is outside the whole capsule the side belongs to.
bool RayCylinderSide(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float maxT,
                     float& t, Vector3& normal) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    if (len2 < kTiny) return false;
    const Vector3 m = o - a;
    const float md = Dot(m, ab);
    const float nd = Dot(d, ab);
    const Vector3 dp = d - ab * (nd / len2);
    const Vector3 mp = m - ab * (md / len2);
    const float A = Dot(dp, dp);
    const float B = Dot(mp, dp);
    const float C = Dot(mp, mp) - r * r;
    if (A < kParallel) return false;  // along the axis: only the caps can be met
    if (C > 0.0f && B > 0.0f) return false;
    const float disc = B * B - A * C;
    if (disc < 0.0f) return false;
    float tt = (-B - std::sqrt(disc)) / A;
    if (tt < 0.0f) {
        if (C < 0.0f) return false;  // within the infinite cylinder but past a cap
        tt = 0.0f;
    }
    if (tt > maxT) return false;
    const float s = (md + tt * nd) / len2;
    if (s < 0.0f || s > 1.0f) return false;
    t = tt;
    normal = UnitOr(mp + dp * tt, -d);
    return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float maxT, float& t,
                Vector3& normal) {
    bool found = false;
    float best = maxT, tt = 0.0f;
    Vector3 n;
    if (RayCylinderSide(o, d, a, b, r, best, tt, n)) {
        best = tt;
        normal = n;
        found = true;
    }
    for (const Vector3* c : {&a, &b}) {
        if (RaySphere(o, d, *c, r, best, tt) && (!found || tt < best)) {
            best = tt;
            normal = UnitOr(o + d * tt - *c, -d);
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

// A sphere swept against a box is a ray against the box rounded by the radius: three slabs (the box grown
// along one axis each), a cylinder along each edge and a ball at each corner. Works in the box's frame.
bool RayRoundedBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float r, float maxT, float& t,
                        Vector3& normal) {
    const Vector3 grown = h + Vector3(r, r, r);
    const bool insideGrown = std::fabs(o.x) <= grown.x && std::fabs(o.y) <= grown.y && std::fabs(o.z) <= grown.z;
    int axis = -1;
    float sign = 1.0f, tt = 0.0f;
    if (!insideGrown) {
        if (!RayBoxLocal(o, d, grown, maxT, tt, axis, sign)) return false;  // misses the bounds
        const Vector3 p = o + d * tt;
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        if (std::fabs(p[i]) <= h[i] && std::fabs(p[j]) <= h[j]) {  // flat part of a face
            t = tt;
            normal = Vector3::zero;
            normal[axis] = sign;
            return true;
        }
    }
    bool found = false;
    float best = maxT;
    Vector3 n;
    for (int k = 0; k < 3; ++k) {
        Vector3 slab = h;
        slab[k] += r;
        if (RayBoxLocal(o, d, slab, best, tt, axis, sign) && (!found || tt < best)) {
            best = tt;
            normal = Vector3::zero;
            normal[axis] = sign;
            found = true;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (float si : {-1.0f, 1.0f}) {
            for (float sj : {-1.0f, 1.0f}) {
                Vector3 a, b;
                a[i] = b[i] = si * h[i];
                a[j] = b[j] = sj * h[j];
                a[k] = -h[k];
                b[k] = h[k];
                if (RayCylinderSide(o, d, a, b, r, best, tt, n) && (!found || tt < best)) {
                    best = tt;
                    normal = n;
                    found = true;
                }
            }
        }
    }
    for (int c = 0; c < 8; ++c) {
        const Vector3 corner{(c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z};
        if (RaySphere(o, d, corner, r, best, tt) && (!found || tt < best)) {
            best = tt;
            normal = UnitOr(o + d * tt - corner, -d);
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

bool CastBox(const WorldShape& box, const Vector3& o, const Vector3& d, float r, float maxD, CastHit& hit) {
    const Vector3 ol = ToLocal(box, o);
    const Vector3 dl = DirToLocal(box, d);
    const Vector3& h = box.halfExtents;
    float t = 0.0f;
    Vector3 nl;
    if (r <= 0.0f) {
        int axis = -1;
        float sign = 1.0f;
        if (!RayBoxLocal(ol, dl, h, maxD, t, axis, sign)) return false;
        nl[axis] = sign;
    } else {
        const Vector3 q = ClampToBox(ol, h);
        if ((ol - q).sqrMagnitude() < r * r) return false;  // starts overlapping
        if (!RayRoundedBoxLocal(ol, dl, h, r, maxD, t, nl)) return false;
    }
    hit.distance = t;
    hit.normal = DirToWorld(box, nl);
    hit.point = o + d * t - hit.normal * r;
    return true;
}

// Closest points of segments p1q1 and p2q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool IsRounded(const WorldShape& s) { return s.type != ShapeType::Box; }
// The core segment of a sphere (a point) or capsule.
void Core(const WorldShape& s, Vector3& a, Vector3& b) {
    if (s.type == ShapeType::Sphere) {
        a = b = s.center;
    } else {
        a = s.p0;
        b = s.p1;
    }
}

bool PenetrationRoundRound(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth, Vector3& point) {
    Vector3 a0, a1, b0, b1, ca, cb;
    Core(a, a0, a1);
    Core(b, b0, b1);
    ClosestSegmentSegment(a0, a1, b0, b1, ca, cb);
    const Vector3 diff = ca - cb;
    const float rs = a.radius + b.radius;
    const float dist2 = Dot(diff, diff);
    if (dist2 > rs * rs) return false;
    const float dist = std::sqrt(dist2);
    normal = UnitOr(diff, Vector3::up);
    depth = rs - dist;
    point = cb + normal * b.radius;
    return true;
}

// A sphere or capsule `a` against box `b`; the normal points from the box toward `a`.
bool PenetrationRoundBox(const WorldShape& a, const WorldShape& box, Vector3& normal, float& depth, Vector3& point) {
    const Vector3& h = box.halfExtents;
    Vector3 s0, s1;
    Core(a, s0, s1);
    // The core point nearest the box: alternate projections converge for a segment and a box.
    Vector3 p = ClosestPointOnSegment(box.center, s0, s1);
    for (int i = 0; i < 4 && a.type == ShapeType::Capsule; ++i) {
        const Vector3 q = box.center + DirToWorld(box, ClampToBox(ToLocal(box, p), h));
        p = ClosestPointOnSegment(q, s0, s1);
    }
    const Vector3 pl = ToLocal(box, p);
    const Vector3 ql = ClampToBox(pl, h);
    const Vector3 diff = pl - ql;
    const float dist2 = Dot(diff, diff);
    if (dist2 > 1e-12f) {
        if (dist2 > a.radius * a.radius) return false;
        const float dist = std::sqrt(dist2);
        normal = DirToWorld(box, diff / dist);
        depth = a.radius - dist;
        point = box.center + DirToWorld(box, ql);
        return true;
    }
    // The core reaches into the box: leave through the face that needs the least travel.
    const Vector3 l0 = ToLocal(box, s0), l1 = ToLocal(box, s1);
    float best = Mathf::Infinity;
    for (int k = 0; k < 3; ++k) {
        const float lo = std::fmin(l0[k], l1[k]) - a.radius;
        const float hi = std::fmax(l0[k], l1[k]) + a.radius;
        const float up = h[k] - lo, down = hi + h[k];
        if (up < best) {
            best = up;
            normal = box.axes[k];
        }
        if (down < best) {
            best = down;
            normal = -box.axes[k];
        }
    }
    depth = best;
    point = p;
    return true;
}

bool PenetrationBoxBox(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth, Vector3& point) {
    const Vector3 between = a.center - b.center;
    float best = Mathf::Infinity;
    auto test = [&](Vector3 axis, float bias) {
        const float len2 = Dot(axis, axis);
        if (len2 < 1e-8f) return true;  // parallel edges: covered by the face axes
        axis = axis / std::sqrt(len2);
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(Dot(a.axes[i], axis)) * a.halfExtents[i];
            rb += std::fabs(Dot(b.axes[i], axis)) * b.halfExtents[i];
        }
        const float dist = Dot(between, axis);
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap < 0.0f) return false;
        if (overlap * bias < best) {
            best = overlap * bias;
            depth = overlap;
            normal = dist >= 0.0f ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], 1.0f) || !test(b.axes[i], 1.0f)) return false;
    // Edge axes are preferred only when clearly shallower: face contacts rest more steadily.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axes[i], b.axes[j]), 1.05f)) return false;
    float extent = 0.0f;
    for (int i = 0; i < 3; ++i) extent += std::fabs(Dot(a.axes[i], normal)) * a.halfExtents[i];
    point = a.center - normal * (extent - depth * 0.5f);
    return true;
}
}  // namespace

Aabb BoundsOf(const WorldShape& s) {
    switch (s.type) {
        case ShapeType::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i)
                e[i] = std::fabs(s.axes[0][i]) * s.halfExtents.x + std::fabs(s.axes[1][i]) * s.halfExtents.y +
                       std::fabs(s.axes[2][i]) * s.halfExtents.z;
            return {s.center - e, s.center + e};
        }
        case ShapeType::Sphere: {
            const Vector3 r{s.radius, s.radius, s.radius};
            return {s.center - r, s.center + r};
        }
        case ShapeType::Capsule: {
            const Vector3 r{s.radius, s.radius, s.radius};
            return {Vector3::Min(s.p0, s.p1) - r, Vector3::Max(s.p0, s.p1) + r};
        }
    }
    return {};
}

bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y && a.min.z <= b.max.z &&
           a.max.z >= b.min.z;
}

bool RayHitsAabb(const Aabb& box, const Vector3& o, const Vector3& d, float inflate, float maxDistance) {
    float tmin = 0.0f, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float lo = box.min[i] - inflate, hi = box.max[i] + inflate;
        // Written so that a NaN anywhere (box, ray or inflate) fails the test instead of passing it.
        if (std::fabs(d[i]) < kParallel) {
            if (!(lo <= o[i] && o[i] <= hi)) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (lo - o[i]) * inv, t2 = (hi - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (!(t1 <= tmin)) tmin = t1;
        if (!(t2 >= tmax)) tmax = t2;
        if (!(tmin <= tmax)) return false;
    }
    return true;
}

bool Cast(const WorldShape& s, const Vector3& o, const Vector3& d, float r, float maxD, CastHit& hit) {
    // An infinite reach is a valid "unbounded" cast; every other input must be a number.
    if (!Finite(s) || !Finite(o) || !Finite(d) || !std::isfinite(r) || std::isnan(maxD)) return false;
    if (r < 0.0f) r = 0.0f;
    switch (s.type) {
        case ShapeType::Box: return CastBox(s, o, d, r, maxD, hit);
        case ShapeType::Sphere: {
            const float R = s.radius + r;
            if ((o - s.center).sqrMagnitude() < R * R) return false;
            float t = 0.0f;
            if (!RaySphere(o, d, s.center, R, maxD, t)) return false;
            const Vector3 n = UnitOr(o + d * t - s.center, -d);
            hit = {t, s.center + n * s.radius, n};
            return true;
        }
        case ShapeType::Capsule: {
            const float R = s.radius + r;
            if ((o - ClosestPointOnSegment(o, s.p0, s.p1)).sqrMagnitude() < R * R) return false;
            float t = 0.0f;
            Vector3 n;
            if (!RayCapsule(o, d, s.p0, s.p1, R, maxD, t, n)) return false;
            hit = {t, o + d * t - n * r, n};
            return true;
        }
    }
    return false;
}

bool OverlapsSphere(const WorldShape& s, const Vector3& c, float r) {
    if (!Finite(s) || !Finite(c) || !std::isfinite(r)) return false;
    switch (s.type) {
        case ShapeType::Box: return (c - ClosestPoint(s, c)).sqrMagnitude() <= r * r;
        case ShapeType::Sphere: return (c - s.center).sqrMagnitude() <= (r + s.radius) * (r + s.radius);
        case ShapeType::Capsule:
            return (c - ClosestPointOnSegment(c, s.p0, s.p1)).sqrMagnitude() <= (r + s.radius) * (r + s.radius);
    }
    return false;
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    if (len2 <= kTiny) return a;
    return a + ab * Mathf::Clamp01(Dot(p - a, ab) / len2);
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
    switch (s.type) {
        case ShapeType::Box: return s.center + DirToWorld(s, ClampToBox(ToLocal(s, p), s.halfExtents));
        case ShapeType::Sphere:
        case ShapeType::Capsule: {
            const Vector3 core = s.type == ShapeType::Sphere ? s.center : ClosestPointOnSegment(p, s.p0, s.p1);
            const Vector3 diff = p - core;
            if (diff.sqrMagnitude() <= s.radius * s.radius) return p;
            return core + UnitOr(diff, Vector3::up) * s.radius;
        }
    }
    return p;
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth, Vector3& point) {
    if (!Finite(a) || !Finite(b)) return false;
    if (IsRounded(a) && IsRounded(b)) return PenetrationRoundRound(a, b, normal, depth, point);
    if (IsRounded(a)) return PenetrationRoundBox(a, b, normal, depth, point);
    if (IsRounded(b)) {
        if (!PenetrationRoundBox(b, a, normal, depth, point)) return false;
        normal = -normal;
        return true;
    }
    return PenetrationBoxBox(a, b, normal, depth, point);
}

}  // namespace engine::geometry
