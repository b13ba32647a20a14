#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

template <typename T>
T MinOf(std::initializer_list<T> values) {
    return values.size() == 0 ? T{} : std::min(values);
}

template <typename T>
T MaxOf(std::initializer_list<T> values) {
    return values.size() == 0 ? T{} : std::max(values);
}

// The noise's permutation of 0..255: a Fisher-Yates shuffle driven by a fixed LCG, so the table is the
// same on every build and platform.
constexpr std::array<uint8_t, 256> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    return p;
}

constexpr std::array<uint8_t, 256> kPermutation = MakePermutation();

constexpr float kDiag = 0.70710678f;
// Eight unit gradients: the axes and the diagonals.
constexpr float kGradients[8][2] = {{1, 0},         {-1, 0},         {0, 1},          {0, -1},
                                    {kDiag, kDiag}, {-kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, -kDiag}};

int Hash(int ix, int iy) { return kPermutation[(kPermutation[ix & 255] + iy) & 255]; }

float GradientDot(int ix, int iy, float dx, float dy) {
    const float* g = kGradients[Hash(ix, iy) & 7];
    return g[0] * dx + g[1] * dy;
}

// 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the lattice, so the noise is smooth.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The lattice cell of a coordinate, wrapped to the table's period so huge inputs stay defined.
int Cell(float floored) { return static_cast<int>(std::fmod(floored, 256.0f)) & 255; }

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return MinOf(values); }
float Mathf::Max(std::initializer_list<float> values) { return MaxOf(values); }
int Mathf::Min(std::initializer_list<int> values) { return MinOf(values); }
int Mathf::Max(std::initializer_list<int> values) { return MaxOf(values); }

float Mathf::InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

float Mathf::Repeat(float t, float length) {
    float r = t - Floor(t / length) * length;
    if (r < 0 || r >= length) r = 0;  // rounding at the edges
    return r;
}

float Mathf::PingPong(float t, float length) {
    const float r = Repeat(t, length * 2);
    return length - Abs(r - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // A paused frame moves nothing (and must not divide by zero below).
    if (deltaTime <= 0) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, deltaTime, maxSpeed);
}

bool Mathf::Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8); }

float Mathf::Round(float v) {
    // Independent of the floating-point rounding mode.
    const float r = std::round(v);  // halves away from zero
    if (Abs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
    return r;
}

namespace {
// `whole` has no fraction (or is infinite/NaN).
int SaturateToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // 2^31 is exact in float; every float below it that is a whole number fits an int.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
}  // namespace

int Mathf::FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
int Mathf::CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
int Mathf::RoundToInt(float v) { return SaturateToInt(Round(v)); }
int Mathf::TruncToInt(float v) { return SaturateToInt(std::trunc(v)); }

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 0) return 0;
    if (v > (1 << 30)) return 1 << 30;  // the largest power an int holds
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 0) return 0;
    const int next = NextPowerOfTwo(v);
    const int prev = next >> 1;
    return (next - v) < (v - prev) || prev == 0 ? next : prev;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = Floor(x);
    const float fy = Floor(y);
    const int ix = Cell(fx);
    const int iy = Cell(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float n00 = GradientDot(ix, iy, dx, dy);
    const float n10 = GradientDot(ix + 1, iy, dx - 1, dy);
    const float n01 = GradientDot(ix, iy + 1, dx, dy - 1);
    const float n11 = GradientDot(ix + 1, iy + 1, dx - 1, dy - 1);
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // With unit gradients |n| stays below sqrt(2)/2; scale that range onto [0, 1].
    return Clamp01(0.5f + n * kDiag);
}

}  // namespace engine
