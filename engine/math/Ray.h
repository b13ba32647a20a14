#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A half-line: an origin and a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    // The direction is normalized (a zero one stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
