#pragma once
#include "engine/routine/Routine.h"
#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// Lowers the rendering quality once, for good, on devices that cannot keep up: each run measures the
// frame rate until the quality has been changed (by this or by the player).
class AutoQuality : public AutoSingleton<AutoQuality> {
public:
    static constexpr const char* kQualityChangedKey = "quality_changed";
    static constexpr int kSamples = 50;
    static constexpr float kSamplePeriod = 0.2f;  // real seconds between samples
    static constexpr float kMinFps = 35;
    static constexpr int kLowQuality = 1;

    // Starts a fresh measurement (replacing one still running) unless the quality is already low or
    // has been changed before.
    void Run();

    bool measuring() const { return m_Measure.running(); }
    int samples() const { return m_Count; }

private:
    engine::Routine CheckFPS();

    engine::RoutineHandle m_Measure;
    float m_Sum = 0;
    int m_Count = 0;
};

}  // namespace drennvale
