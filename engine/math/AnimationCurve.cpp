/*
 * Builds and evaluates curves from keys sorted by time. The constructors and factories all insert
 * through AddKey, which keeps times unique; Evaluate relies on both rules for its binary search
 * and its division by the segment length.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so a single key with the start value remains.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    // Linear(0, 0, 2, 6) has slope 3 on the two tangents facing each other; the outer ones are not
    // used.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, value}};
    return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, so that key alone can have the same time.
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_Keys.end() && at->time == key.time) return -1;
    const auto index = at - m_Keys.begin();
    m_Keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    m_Keys.erase(m_Keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    // Past these two returns `time` lies strictly between the first and last key, so `next` below
    // has a key before it and is not end().
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // First key after `time`; the segment is [next - 1, next].
    const auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    // An infinite tangent is a step: hold the left value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. Linear(0, 0, 2,
    // 6) at 0.5 has s = 0.25 and gives 0.84375 + 0.9375 - 0.28125 = 1.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
