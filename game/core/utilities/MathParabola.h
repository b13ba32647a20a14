#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace drennvale {

// Parabolic arcs for lobbed projectiles and path previews.
class MathParabola {
public:
    // The point at progress t (not clamped) on the arc from start to end that rises `height` above the
    // straight line at its middle; x and z follow the straight line.
    static engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float height, float t);
    static engine::Vector2 Parabola(const engine::Vector2& start, const engine::Vector2& end, float height, float t);
};

}  // namespace drennvale
