#pragma once
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace drennvale::Utils {

// What the four tween animators (alpha, move, scale, rotate) share: a motion from the origin captured
// before the first frame to `target` and back, with delays, repeats, random cycle lengths and easing.
template <class Value>
class SimpleAnimator : public engine::Kestrane {
public:
    Value target{};
    float time = 1;
    // -1: the way back takes `time` too.
    float timeReverse = -1;
    // Each cycle lasts a random amount longer or shorter, within this.
    float timeDeviance = 0;
    // 0: one motion, then stay at its end; n > 0: n motions, then switch off; < 0: forever.
    int repeat = 0;
    // Every cycle restarts from the origin instead of turning back.
    bool repeatSnap = false;
    float delay = 0;
    // Seconds between cycles when above 0.
    float repeatDelay = -1;
    bool easing = false;
    engine::AnimationCurve easingCurve;

    void Start() override {
        m_Origin = ReadValue();
        m_HasOrigin = true;
        m_SavedRepeat = repeat;
        DrawDeviation();
        if (!(time > timeDeviance) || !(time > 0)) {
            engine::Log::Error("Bad Setup!");
            SetEnabled(false);
        }
    }

    void Update() override {
        const float dt = RealTime() ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        if (delay > 0) {
            delay -= dt;
            return;
        }
        const float duration = (m_Back && timeReverse != -1 ? timeReverse : time) + m_Deviation;
        const float p = m_T / duration;
        const float f = easing ? easingCurve.Evaluate(p) : p;
        const float clamped = engine::Mathf::Clamp01(f);
        if (m_Back)
            WriteValue(target, m_Origin, clamped);
        else
            WriteValue(m_Origin, target, clamped);
        m_T += dt;
        if ((EndsOnEasedFactor() ? f : p) < 1 || repeat == 0) return;

        if (!repeatSnap) m_Back = !m_Back;
        if (repeat > 0 && --repeat == 0) {
            if (DisableOnEnd()) {
                repeat = m_SavedRepeat;
                gameObject()->SetActive(false);
                delay = 0;
                m_T = 0;
                return;
            }
            SetEnabled(false);
        }
        if (repeatDelay > 0) delay = repeatDelay;
        DrawDeviation();
        m_T = 0;
    }

    bool back() const { return m_Back; }
    float elapsed() const { return m_T; }

protected:
    virtual Value ReadValue() const = 0;
    // Sets the animated value to the interpolation from `from` to `to` at `t` in [0, 1].
    virtual void WriteValue(const Value& from, const Value& to, float t) = 0;
    virtual bool RealTime() const = 0;
    // Whether a cycle ends on the eased factor (move, rotate) rather than on elapsed time (alpha, scale).
    virtual bool EndsOnEasedFactor() const = 0;
    virtual bool DisableOnEnd() const { return false; }

    void DrawDeviation() { m_Deviation = engine::Random::Range(-timeDeviance, timeDeviance); }

    Value m_Origin{};
    bool m_HasOrigin = false;
    float m_T = 0;
    float m_Deviation = 0;
    bool m_Back = false;
    int m_SavedRepeat = 0;
};

}  // namespace drennvale::Utils
