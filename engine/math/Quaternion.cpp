/*
 * Builds, converts and blends rotations held as quaternions. Angle-axis is the base for Euler
 * angles, while LookRotation goes through an orthonormal basis and FromBasis, or through
 * FromToRotation when up gives no usable side axis. The blends share one pattern: the clamped
 * forms limit t and call the unclamped ones, which take the short way round and normalise the
 * result. RotateTowards turns an angular step into such a t.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Wraps degrees into [0, 360); a value that rounds up to 360 reads as 0.
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270. A tiny negative such as
    // -1e-6 rounds to exactly 360 when shifted, which the last check turns into 0.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a = 0;
    return a;
}

// Rotation with the given orthonormal basis as its columns (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w^2 - 1 for a rotation. The branches choose a component that is large
    // enough to divide by: s is four times its size, at least about 2. A half turn about y has
    // diagonal -1, 1, -1, so the trace is -1 and the third branch gets s = 4 and y = 1.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Some unit vector perpendicular to v (v must be non-zero).
Vector3 AnyPerpendicular(const Vector3& v) {
    // The cross product shrinks to nothing for parallel vectors, so +x is used unless v already
    // leans mostly along it.
    const Vector3 other = Mathf::Abs(v.x) < 0.9f * v.magnitude() ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, other).normalized();
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rows of the rotation matrix of R = Ry * Rx * Rz that the angles can be read from.
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // m10 and m11 are the sine and cosine of roll times the cosine of pitch, so this root is that
    // cosine's magnitude. Being non-negative, it keeps pitch within -90 to 90 before wrapping; -10
    // is returned as 350.
    const float cosX = Mathf::Sqrt(m10 * m10 + m11 * m11);
    // atan2 stays accurate near +-90 pitch, where asin(-m12) would not.
    const float ex = Mathf::Atan2(-m12, cosX);
    float ey;
    float ez;
    // Near vertical, all four inputs to these atan2 calls approach zero and would yield only
    // rounding noise.
    if (cosX > 1e-4f) {
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so all of it goes to yaw.
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        // With roll fixed at 0, m00 is the cosine of yaw and m20 its negated sine.
        ey = Mathf::Atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can push w just past 1, where both the acos and the square root below would give
    // NaN.
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The range is 0 to 360, not the shortest turn: w = -0.5 gives 2 * 120 = 240 degrees.
    angle = 2.0f * Mathf::Acos(w) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(1.0f - w * w);
    // s is the sine of the half angle; near 0 it cannot recover a direction, so +x stands in.
    axis = s < 1e-6f ? Vector3::right : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero) return identity;
    // Rotating a vector applies the quaternion on both sides, so it stores half the angle: 90
    // degrees gives a w of cos 45, about 0.7071.
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    // The operand order matters: up +y with forward +z gives right +x, and swapping them would
    // negate the side axis. As up is not normalised, a very short up also falls below the
    // threshold.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Up is parallel to forward (or zero): tilt straight from the default forward instead.
        return FromToRotation(Vector3::forward, f);
    }
    r.Normalize();
    // f and r are perpendicular unit vectors, so u needs no normalising. It is the given up with
    // its forward part removed.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float d = Vector3::Dot(a, b);
    // For opposite vectors the cross product and 1 + d both vanish, leaving nothing to normalise.
    // A zero w makes a half turn about any perpendicular axis.
    if (d < -0.999999f) {
        const Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); normalising turns them into
    // the sine and cosine of the half angle without trigonometry. At 90 degrees both are 1 and
    // become 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, which makes RotateTowards finish on
    // its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * Mathf::Acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    float d = Dot(a, b);
    if (d < 0) {  // the same rotation the short way round
        to = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below roughly 3.6 degrees of rotation the sine used as divisor gets small, and a normalised
    // linear blend is practically the same.
    if (d > 0.9995f) return LerpUnclamped(a, to, t);
    const float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
    const float s = Mathf::Sin(theta);
    // theta is half the rotation angle between the two. For rotations 90 degrees apart and t =
    // 0.5, both weights are sin 22.5 / sin 45, about 0.541.
    const float wa = Mathf::Sin((1 - t) * theta) / s;
    const float wb = Mathf::Sin(t * theta) / s;
    return Normalize({a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping b when the dot product is negative takes the short way and keeps a blend between
    // the two from passing near zero length.
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    const float wa = 1 - t;
    const float wb = t * sign;
    // A straight blend cuts inside the unit sphere, so its length must be restored; the turning
    // speed is therefore not constant in t.
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative limit gives a negative t and extrapolates away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = Mathf::Sqrt(Dot(q, q));
    // Dividing by a length this small would blow up rounding noise or give NaN for zero.
    if (m < 1e-12f) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace engine
