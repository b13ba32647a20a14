/*
 * Keeps a box as centre and half size, working out its corners on each call; both tests count
 * touching as inside.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes meet only if their ranges overlap on all three axes: x ranges 0 to 1 and 1 to 2 pass,
    // since 1 >= 1.
    bool Intersects(const Bounds& o) const {
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
};

}  // namespace engine
