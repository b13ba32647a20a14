/*
 * Answers game code's clock reads from the current engine's TimeState and passes two settings back
 * to it. The getters go through State(), which hands out an idle clock while there is no engine;
 * the setters write through Engine::Current() after a range check, so a rejected value leaves the
 * clock as it was.
 */
#include "engine/world/Time.h"

#include "engine/core/Log.h"
#include "engine/world/Engine.h"

namespace engine {
namespace {
const TimeState& State() {
    // Reads without an engine get the defaults: zero times, a fixed step of 0.02 and a time scale
    // of 1.
    static const TimeState idle;
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::unscaledTime() { return State().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return State().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return State().fixedTime; }
float Time::timeScale() { return State().timeScale; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetFixedDeltaTime(float value) {
    if (value <= 0.0f) {
        Log::Error("Time.fixedDeltaTime must be positive, got ", value);
        return;
    }
    Engine::Current().time().fixedDeltaTime = value;
}

void Time::SetTimeScale(float value) {
    // Written as a negated >= so that NaN, which fails the comparison, is rejected as well; 0 is
    // accepted.
    if (!(value >= 0.0f)) {
        Log::Error("Time.timeScale must be zero or more, got ", value);
        return;
    }
    Log::Debug("Time.timeScale = ", value);
    Engine::Current().time().timeScale = value;
}

}  // namespace engine
