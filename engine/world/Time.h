#pragma once

namespace engine {

// Frame times are sums of float steps: whatever is due "now" (a wait, a delayed call, a timed destroy)
// must not slip a frame on rounding, and all of them compare the same way.
inline constexpr double kTimeEpsilon = 1e-5;

// The frame clock. The engine advances it from an injected step (tests) or the wall clock (the app).
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    float fixedAccumulator = 0.0f;
};

// Static view of the current engine's clock, as game code reads it.
class Time {
public:
    // Inside FixedUpdate this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float fixedTime();
    static float timeScale();
    // Every write is logged at debug level: pauses and slow motion are easy to trace.
    static void SetTimeScale(float value);
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
