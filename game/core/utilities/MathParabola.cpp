/*
 * Computes points on an arc by adding a quadratic rise to the straight line's height, while the
 * other coordinates stay on the line. With height 2, progress 0.25 adds 2 - 0.5 = 1.5. Progress
 * past 1 makes the rise negative, so the arc continues below the line.
 */
#include "game/core/utilities/MathParabola.h"

namespace drennvale {
namespace {

// Height above the straight line at progress x: 0 at both ends, `height` at x = 0.5.
float Rise(float height, float x) { return 4.0f * height * x - 4.0f * height * x * x; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

engine::Vector3 MathParabola::Parabola(const engine::Vector3& start, const engine::Vector3& end, float height,
                                       float t) {
    const engine::Vector3 line = engine::Vector3::LerpUnclamped(start, end, t);
    return {line.x, Rise(height, t) + Lerp(start.y, end.y, t), line.z};
}

engine::Vector2 MathParabola::Parabola(const engine::Vector2& start, const engine::Vector2& end, float height,
                                       float t) {
    const engine::Vector2 line = engine::Vector2::LerpUnclamped(start, end, t);
    return {line.x, Rise(height, t) + Lerp(start.y, end.y, t)};
}

}  // namespace drennvale
