#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar math in single precision; angles in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float (denormal), as engine code compares against it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    // 1 for zero and positive values, -1 for negative.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);
    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    // Lerp along the shortest way round; t clamped.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest difference from current to target, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length);
    // Hermite ease between from and to; t clamped.
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target over about smoothTime seconds; updates currentVelocity.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                                 float maxSpeed = Infinity);
    // Equal within a tolerance scaled by the magnitudes.
    static bool Approximately(float a, float b);

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Halves round to even.
    static float Round(float v);
    // The ...ToInt conversions saturate at the int limits and give 0 for NaN, so values from data beyond
    // the int range stay defined instead of being undefined behaviour.
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    // Halves round to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static int RoundToInt(float v);
    // Toward zero, like a cast.
    static int TruncToInt(float v);

    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 for v <= 0.
    static int NextPowerOfTwo(int v);
    static int ClosestPowerOfTwo(int v);

    // Deterministic 2D gradient noise in [0, 1]; 0.5 at integer lattice points.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
