#include "game/core/AutoQuality.h"

#include "engine/app/QualitySettings.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/routine/Routine.h"
#include "engine/world/Time.h"

namespace drennvale {

void AutoQuality::Run() {
    if (engine::QualitySettings::GetQualityLevel() <= kLowQuality) return;
    if (engine::PlayerPrefs::GetInt(kQualityChangedKey) == 1) return;
    StopRoutine(m_Measure);
    m_Measure = StartRoutine(CheckFPS());
}

engine::Routine AutoQuality::CheckFPS() {
    m_Sum = 0;
    m_Count = 0;
    for (;;) {
        // Paused or slowed play says nothing about the device; a zero-length frame has no rate.
        const float frame = engine::Time::unscaledDeltaTime();
        if (engine::Time::timeScale() >= 1 && frame > 0) {
            m_Sum += 1 / frame;
            ++m_Count;
        }
        co_await engine::RealSeconds(kSamplePeriod);
        if (m_Count >= kSamples) break;
    }
    if (m_Sum / kSamples < kMinFps) {
        engine::QualitySettings::SetQualityLevel(kLowQuality);
        // Stored with the store's next save, as the player's own choice is.
        engine::PlayerPrefs::SetInt(kQualityChangedKey, 1);
    }
}

}  // namespace drennvale
