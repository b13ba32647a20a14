#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part), in left-handed axes; angles in
// degrees. Euler angles apply Z, then X, then Y: positive X pitches forward downward, positive Y turns
// right. Equality is exact.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Each angle read back in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees and unit axis; identity gives 0 and +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // q = qY * qX * qZ.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Identity for a near-zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose forward (+z) is `forward` and whose up leans towards `up`. A zero forward gives
    // identity; a forward parallel to `up` picks a sane up instead of failing.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation turning `from` into `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees in [0, 180] between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // t clamped to [0, 1]; both take the shortest path.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Identity for a zero quaternion.
    static Quaternion Normalize(const Quaternion& q);

    // Composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace engine
