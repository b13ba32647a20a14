/*
 * Represents 3D points, directions and offsets as three plain floats and converts to and from
 * Vector2 by dropping z or adding a zero. Component arithmetic is inline and works at compile
 * time, while methods that need a root or an angle are defined in Vector3.cpp. The converting
 * constructor and operator are explicit, so a z is not lost by an implicit conversion.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector in the engine's left-handed axes: X right, Y up, Z forward. Equality is exact.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // z may be left out: Vector3(1, 2) lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // z = 0.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}
    // Drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Normalize and Angle treat a length of exactly this value as having no direction; the slerp
    // and RotateTowards tests do so only below it.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    // The index is not range-checked: 0 is x, 1 is y and every other value is z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const;
    // Avoids the root when lengths are only compared, provided the other side is squared: (1, 2,
    // 2) gives 9 for a length of 3.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero below a length of 1e-5.
    Vector3 normalized() const { return Normalize(*this); }
    // Changes this vector in place; the static overload leaves its argument alone and returns the
    // result.
    void Normalize() { *this = Normalize(*this); }
    static Vector3 Normalize(const Vector3& v);

    // Positive when the directions are less than 90 degrees apart, zero at right angles; for unit
    // vectors it is the cosine of the angle.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right, up) is forward, Cross(up, right) is
    // back. Parallel inputs give zero, up to rounding.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    // t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // At t = 1 the result can differ from b in the last bits, because b is rebuilt as a + (b - a).
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of direction and linear of length; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // A t outside [0, 1] continues along the arc, and the length goes on as well: lengths 1 and 2
    // at t = 1.5 give 2.5.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Returns target exactly once the remaining distance is within the delta, so a loop may test
    // for equality with target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Turns `current` towards `target` by at most maxRadiansDelta and moves its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Unsigned degrees in [0, 180]; 0 when either vector is no longer than 1e-5.
    static float Angle(const Vector3& from, const Vector3& to);
    // Degrees; the sign follows the side of `axis` the turn is on (left-handed: clockwise seen along the axis).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Vectors within the limit come back unchanged: (0, 3, 4) limited to 10 stays, limited to 2.5
    // it becomes (0, 1.5, 2).
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // The part of v along onNormal, or zero when onNormal is too short to give a direction.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // The remainder after Project, so the two add up to v. With a planeNormal too short for a
    // direction, v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // The normal must have unit length; a longer one overshoots. (1, -1, 0) off up gives f = 2 and
    // the result (1, 1, 0).
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Taken per component, so Min and Max of two opposite corners give the ordered corners of
    // their box.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked, so a caller must exclude zero first, as Normalize does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Suits copied or assigned values; computed ones carry rounding and may miss, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// As inline variables these can be defined in a header that many files include without clashing at
// link time.
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

// Drops z / adds z = 0, for call sites that read better as functions.
constexpr Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }
constexpr Vector3 ToVector3(const Vector2& v) { return {v.x, v.y, 0}; }

}  // namespace engine
