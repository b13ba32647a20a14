#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

// The exact collision layer under the physics queries: shapes in world space, casts, overlaps and
// penetration. Pure functions, no engine state, so they can be tested on their own.
namespace engine::geometry {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };

// A collider's shape in world space.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vector3 center;                                                     // box/sphere centre, capsule midpoint
    Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};  // box orientation (unit axes)
    Vector3 halfExtents;                                                // box
    float radius = 0.0f;                                                // sphere, capsule
    Vector3 p0, p1;                                                     // capsule segment (equal for a ball)
};

struct Aabb {
    Vector3 min;
    Vector3 max;
};

struct CastHit {
    float distance = 0.0f;
    Vector3 point;   // on the shape's surface
    Vector3 normal;  // the surface normal there (unit, pointing out of the shape)
};

Aabb BoundsOf(const WorldShape& shape);
bool Overlaps(const Aabb& a, const Aabb& b);
// Whether the ray (unit direction) passes through the box inflated by `inflate` within [0, maxDistance].
bool RayHitsAabb(const Aabb& box, const Vector3& origin, const Vector3& direction, float inflate, float maxDistance);

// First contact of a sphere of `radius` (0: a ray) leaving `origin` along the unit `direction`, within
// `maxDistance`. False on a miss and when the start already overlaps the shape (a cast from inside a
// shape does not report it).
bool Cast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
          CastHit& hit);

// Whether the sphere touches or overlaps the shape.
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);

// The point of the shape (surface or inside) closest to `point`; `point` itself when inside.
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point);
Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);

// Overlap of two shapes (touching counts). On overlap: `normal` is the unit direction in which to move
// `a` by `depth` to separate it from `b`, and `point` a contact point on `b`'s side.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth, Vector3& point);

}  // namespace engine::geometry
