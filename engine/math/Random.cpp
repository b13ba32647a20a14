/*
 * Turns a stream of floats in [0, 1] into gameplay draws: ranges, points in shapes and rotations.
 * Each draw goes through Random::value(), which takes scripted values first and otherwise asks the
 * injected source or the built-in generator. They share one process-wide state, so the order of
 * calls decides which draw gets which value.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

RandomSource::~RandomSource() = default;

float RandomSource::NextValue() {
    // 24 bits fit a float exactly, so both 0 and 1 are reachable and every step is equal.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

void XorShift128Source::Seed(uint32_t seed) {
    // Spread the seed over the four words (Knuth's multiplier). The state is never all zero: a zero seed
    // still makes the second word 1.
    m_S[0] = seed;
    for (int i = 1; i < 4; ++i) m_S[i] = 1812433253u * (m_S[i - 1] ^ (m_S[i - 1] >> 30)) + static_cast<uint32_t>(i);
}

uint32_t XorShift128Source::NextUInt() {
    // The words move down one place per call, so the oldest must be saved before m_S[0] is
    // overwritten.
    uint32_t t = m_S[0];
    t ^= t << 11;
    t ^= t >> 8;
    m_S[0] = m_S[1];
    m_S[1] = m_S[2];
    m_S[2] = m_S[3];
    m_S[3] = m_S[3] ^ (m_S[3] >> 19) ^ t;
    return m_S[3];
}

void ScriptedRandomSource::Push(float value) { m_Values.push_back(Mathf::Clamp01(value)); }

void ScriptedRandomSource::Push(std::initializer_list<float> values) {
    for (float v : values) Push(v);
}

uint32_t ScriptedRandomSource::NextUInt() {
    if (m_Values.empty()) return m_Fallback.NextUInt();
    // In double, because 2^32 - 1 has no exact float: v = 1 must give 4294967295, not 2^32, which
    // does not fit the result.
    const double v = m_Values.front();
    m_Values.pop_front();
    return static_cast<uint32_t>(std::llround(v * 4294967295.0));
}

// Overridden so that a queued value comes back unchanged instead of passing through the 24-bit
// steps of the base.
float ScriptedRandomSource::NextValue() {
    if (m_Values.empty()) return m_Fallback.NextValue();
    const float v = m_Values.front();
    m_Values.pop_front();
    return v;
}

namespace {

struct RandomState {
    XorShift128Source builtin{0};
    RandomSource* injected = nullptr;
    std::deque<float> script;
};

RandomState& State() {
    // Made on the first call, so a draw during static initialization elsewhere already finds it
    // ready.
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(uint32_t seed) { State().builtin.Seed(seed); }

// Leaves the script and the built-in generator alone, so going back to nullptr resumes the
// built-in sequence where it stopped.
void Random::SetSource(RandomSource* source) { State().injected = source; }

RandomSource& Random::source() {
    RandomState& s = State();
    return s.injected ? *s.injected : static_cast<RandomSource&>(s.builtin);
}

void Random::ScriptValues(std::initializer_list<float> values) {
    for (float v : values) State().script.push_back(Mathf::Clamp01(v));
}

int Random::scriptedPending() { return static_cast<int>(State().script.size()); }

void Random::ClearScript() { State().script.clear(); }

void Random::Reset() {
    RandomState& s = State();
    s.builtin.Seed(0);
    s.injected = nullptr;
    s.script.clear();
}

float Random::value() {
    RandomState& s = State();
    if (!s.script.empty()) {
        const float v = s.script.front();
        s.script.pop_front();
        return v;
    }
    return source().NextValue();
}

float Random::Range(float min, float max) { return min + value() * (max - min); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // In 64 bits: the span of two ints may not fit an int.
    const int64_t span = static_cast<int64_t>(max) - min;
    // Range(0, 10) at v = 0.37 gives floor(3.7) = 3; v = 1 gives 10, which the next line lowers to
    // 9.
    int64_t offset = static_cast<int64_t>(std::floor(static_cast<double>(value()) * static_cast<double>(span)));
    if (offset >= span) offset = span - 1;  // value() == 1
    return static_cast<int>(min + offset);
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    // Area grows with the square of the radius, so the root keeps the density even: v = 0.25 gives
    // radius 0.5, a quarter of the disc.
    const float radius = Mathf::Sqrt(value());
    return {Mathf::Cos(angle) * radius, Mathf::Sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    const float z = -1.0f + 2.0f * value();
    const float angle = value() * 2.0f * Mathf::PI;
    // Rounding could take 1 - z * z just below zero, where the root is undefined.
    const float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {Mathf::Cos(angle) * r, Mathf::Sin(angle) * r, z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root: v = 0.125 gives 0.5.
    return direction * std::cbrt(value());
}

Quaternion Random::rotationUniform() {
    // Each draw has its own statement, which fixes the order in which scripted values are used.
    const float u1 = value();
    const float u2 = value() * 2.0f * Mathf::PI;
    const float u3 = value() * 2.0f * Mathf::PI;
    const float a = Mathf::Sqrt(1.0f - u1);
    const float b = Mathf::Sqrt(u1);
    return Quaternion::Normalize({a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3)});
}

}  // namespace engine
