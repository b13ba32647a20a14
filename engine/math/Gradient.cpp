/*
 * Evaluates a colour gradient by piecewise linear blending over two independent key lists. SetKeys
 * clamps and sorts the keys once, and Evaluate depends on that order when Sample scans for the
 * pair of keys around the time. The colour track is sampled first, then its alpha is overwritten
 * by the alpha track, so the alpha stored in a colour key has no effect.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// NaN is tested first because std::clamp would let it through, and a NaN key time would break the
// ordering the sort requires.
float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

// The blend of the keys around t: value(key) for each key, blended by Lerp.
template <class Key, class Value, class Read, class Blend>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Read read, Blend blend) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return read(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& right = keys[i];
        // Stops at the first key at or after t. Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 /
        // 0.4 = 0.25. Keys sharing a time form a hard step: exactly there the first of them
        // applies, just after it the last.
        if (t > right.time) continue;
        const Key& left = keys[i - 1];
        const float span = right.time - left.time;
        const float f = span > 0 ? (t - left.time) / span : 1.0f;
        return blend(read(left), read(right), f);
    }
    return read(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_ColorKeys = std::move(colorKeys);
    m_AlphaKeys = std::move(alphaKeys);
    for (auto& key : m_ColorKeys) key.time = Clamp01(key.time);
    for (auto& key : m_AlphaKeys) key.time = Clamp01(key.time);
    // Stability keeps keys of equal time in the caller's order, which decides the two sides of a
    // hard step.
    std::stable_sort(m_ColorKeys.begin(), m_ColorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(m_AlphaKeys.begin(), m_AlphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    Color rgb = Sample(
        m_ColorKeys, t, Color::white, [](const GradientColorKey& key) { return key.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    rgb.a = Sample(
        m_AlphaKeys, t, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return rgb;
}

}  // namespace engine
