/*
 * Does the Vector3 work that needs roots or angles: lengths, interpolation along an arc, stepwise
 * moving and turning, and projection. Lerp and Slerp clamp t and hand over to the unclamped forms;
 * RotateTowards converts its radian limit into a fraction and lets SlerpUnclamped make the turn.
 * Inputs too short to have a direction are handled before the divisions by length.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Below this squared length a vector has no usable direction.
constexpr float kDirectionEpsilonSq = 1e-15f;
}  // namespace

float Vector3::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector3 Vector3::Normalize(const Vector3& v) {
    const float m = v.magnitude();
    return m > kNormalizeEpsilon ? v / m : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    // Without a direction there is no arc to follow, so the blend is a straight line.
    if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    // Length is blended apart from direction: lengths 2 and 4 at t = 0.5 give 3.
    const float length = la + (lb - la) * t;
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float theta = Mathf::Acos(dot);
    // Nearly parallel directions leave almost nothing to build a perpendicular from, so a
    // renormalized straight blend stands in for the arc.
    if (theta < 1e-4f) return LerpUnclamped(na, nb, t).normalized() * length;
    Vector3 axisFrom = na;
    Vector3 ortho;
    if (dot < -0.9999f) {
        // Opposite directions: any perpendicular is a shortest way; pick one deterministically.
        ortho = Cross(na, Mathf::Abs(na.x) < 0.9f ? right : up).normalized();
    } else {
        // Taking away the part of nb along na leaves a unit vector at right angles to na. Cosine
        // and sine then sweep the plane of both, from na at angle 0 to nb at theta.
        ortho = (nb - na * dot).normalized();
    }
    const float angle = theta * t;
    return (axisFrom * Mathf::Cos(angle) + ortho * Mathf::Sin(angle)) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lc = current.magnitude();
    const float lt = target.magnitude();
    // Here maxMagnitudeDelta serves as a plain distance and the angle limit plays no part.
    if (lc < kNormalizeEpsilon || lt < kNormalizeEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    const float theta = Mathf::Acos(Mathf::Clamp(Dot(current / lc, target / lt), -1.0f, 1.0f));
    // Keeps a zero angle out of the next division.
    if (theta < 1e-6f) return target / lt * length;
    // The share of the whole turn allowed in this step: theta = 1.2 with a limit of 0.3 gives t =
    // 0.25. The cap at 1 prevents turning past target.
    const float t = Mathf::Min(1.0f, maxRadiansDelta / theta);
    // Both inputs have unit length, so the slerp sets only the direction and length alone sets the
    // size.
    return SlerpUnclamped(current / lc, target / lt, t) * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Near-zero means the same as for Normalize: no direction to measure.
    const float lf = from.magnitude();
    const float lt = to.magnitude();
    if (lf <= kNormalizeEpsilon || lt <= kNormalizeEpsilon) return 0;
    const float denom = lf * lt;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the sign of this product is used, so axis need not have unit length.
    const float s = Dot(axis, Cross(from, to));
    return Angle(from, to) * Mathf::Sign(s);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / Mathf::Sqrt(sq));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = onNormal.sqrMagnitude();
    if (sq < kDirectionEpsilonSq) return zero;
    // Dividing by the squared length allows an onNormal of another length than 1: (3, 4, 0) on (2,
    // 0, 0) has factor 6 / 4 and gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

}  // namespace engine
