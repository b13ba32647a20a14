#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve; tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A value over time: cubic Hermite between keys (out tangent of the left key, in tangent of the right),
// held at the first/last key's value outside their range. An empty curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; a later key at a time already taken is dropped, as AddKey does.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends at rest.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    // Inserts in time order and returns the key's index; -1 (unchanged curve) when a key already has this time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_Keys;  // sorted by time, times unique
};

}  // namespace engine
