/*
 * Holds the Vector2 operations that need Mathf; the plain arithmetic is inline in the header. A
 * length at or below the epsilon counts as having no direction, which gives a zero vector or a
 * zero angle.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

float Vector2::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returning target itself lets repeated steps end in exact equality, and the sq == 0 test
    // avoids dividing by zero. A negative delta skips the snap and moves away from target.
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // Near-zero means the same as for Normalize: no direction to measure.
    const float lf = from.magnitude();
    const float lt = to.magnitude();
    if (lf <= kNormalizeEpsilon || lt <= kNormalizeEpsilon) return 0;
    const float denom = lf * lt;
    // Rounding can push the quotient just past 1, where acos is undefined.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // Given a zero vector, this returns before the division below.
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / Mathf::Sqrt(sq));
}

}  // namespace engine
