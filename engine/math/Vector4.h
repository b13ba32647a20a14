/*
 * Carries four floats as one value, with arithmetic, dot product and interpolation all inline and
 * usable at compile time. A Vector3 goes in with a chosen w and comes back through xyz(), which
 * drops w.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A 4-component vector (shader parameters, packed values). Equality is exact.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    // z and w default to 0: Vector4(1, 2) is (1, 2, 0, 0).
    constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static const Vector4 zero;
    static const Vector4 one;

    // The index is not range-checked: anything other than 0, 1 or 2 is w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // w counts too: (3, 4, 0, 1) gives 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // t = 1.5 is cut to 1 and t = -0.5 raised to 0; a NaN fails both tests and passes through.
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
// Sets w to 1 as well, unlike a Vector4 built from Vector3::one with the default w.
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

}  // namespace engine
