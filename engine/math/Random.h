#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where random draws come from. Implement it to inject a source; every draw of `Random` goes through
// NextValue().
class RandomSource {
public:
    virtual ~RandomSource();
    virtual uint32_t NextUInt() = 0;
    // A float in [0, 1], both ends included: the top 24 bits of NextUInt() over 2^24 - 1.
    virtual float NextValue();
};

// The default generator: xorshift128, deterministic per seed.
class XorShift128Source final : public RandomSource {
public:
    explicit XorShift128Source(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextUInt() override;

private:
    uint32_t m_S[4] = {};
};

// Hands out queued values first, then falls back to its own seeded generator. For tests that need a
// precise sequence of draws.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(uint32_t fallbackSeed = 0) : m_Fallback(fallbackSeed) {}
    // Each value is clamped to [0, 1].
    void Push(float value);
    void Push(std::initializer_list<float> values);
    int pending() const { return static_cast<int>(m_Values.size()); }
    void Clear() { m_Values.clear(); }
    // A queued value v gives round(v * (2^32 - 1)).
    uint32_t NextUInt() override;
    float NextValue() override;

private:
    std::deque<float> m_Values;
    XorShift128Source m_Fallback;
};

// The engine's one random source for gameplay. Draws map from a single value v = value() in [0, 1]:
//   Range(min, max) floats  = min + v * (max - min)          (max included)
//   Range(min, max) ints    = min + floor(v * (max - min)), at most max - 1 (max excluded; min, without a draw, if max <= min)
//   insideUnitCircle        = 2 draws: angle 2*pi*v1, radius sqrt(v2)
//   onUnitSphere            = 2 draws: z = -1 + 2*v1, angle 2*pi*v2
//   insideUnitSphere        = onUnitSphere (2 draws), then radius cbrt(v3)
//   rotationUniform         = 3 draws (Shoemake's uniform unit quaternion)
// Values scripted with ScriptValues are used first, in order, before the current source.
class Random {
public:
    // Reseeds the built-in generator (the current source when none is injected).
    static void InitState(uint32_t seed);
    // nullptr returns to the built-in generator. The source is not owned and must outlive its use.
    static void SetSource(RandomSource* source);
    static RandomSource& source();
    // Queues values for the next draws (each clamped to [0, 1]).
    static void ScriptValues(std::initializer_list<float> values);
    static int scriptedPending();
    static void ClearScript();
    // Built-in generator reseeded with 0, no injected source, no scripted values: for test isolation.
    static void Reset();

    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotationUniform();
};

}  // namespace engine
