/*
 * Represents 2D points and directions as two plain floats, with component arithmetic that also
 * works at compile time. Binary operators return new values, while the compound ones change the
 * vector in place and return it for chaining. Methods that need Mathf are defined in Vector2.cpp.
 */
#pragma once

namespace engine {

// A 2D vector (screen points, stick input, flat positions). Equality is exact.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // The index is not range-checked: 0 is x and every other value is y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const;
    // Enough for comparing lengths without a root, if the other side is squared too: (3, 4) gives
    // 25, to compare with 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero below a length of 1e-5.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    // t is clamped to [0, 1], so the result stays between a and b.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // From (0, 0) to (10, 0), a delta of 3 gives (3, 0) and a delta of 12 gives (10, 0).
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned degrees; 0 when either vector is no longer than 1e-5.
    static float Angle(const Vector2& from, const Vector2& to);
    // Degrees, positive counter-clockwise (from +x towards +y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Keeps the direction and shortens only what is too long: (3, 4) limited to 2.5 gives (1.5,
    // 2).
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 5) and (4, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Counter-clockwise perpendicular.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The normal must have unit length, as nothing here divides by its length. For (1, -1) and
    // normal (0, 1), f is 2 and the result (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; normalized() and MoveTowards() rule out a zero length before
    // they divide.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

// Defined after the struct because a constexpr object needs its type to be complete.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

}  // namespace engine
