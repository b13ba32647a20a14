/*
 * Drives the AutoQuality singleton with an Engine stepped by hand at fixed frame lengths, and
 * checks when it lowers the quality level from 2 to 1 and records that under "quality_changed". A
 * typical test steps one frame, calls Run, then steps on through RunOut until measuring() turns
 * false. That first step matters because Run takes a sample at once and a zero-length frame is not
 * sampled. The level and the preferences outlive a single measurement, so they are reset between
 * cases.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/world/Engine.h"
#include "game/core/AutoQuality.h"

using namespace engine;
using namespace drennvale;

namespace {

// Binary-exact step: 1/16 s.
constexpr float kDt = 0.0625f;

class AutoQualityTest : public ::testing::Test {
protected:
    // The quality level is static state, so it is reset on both sides of a test; the tests count
    // on Reset giving level 2.
    void SetUp() override { QualitySettings::Reset(); }
    void TearDown() override { QualitySettings::Reset(); }

    // Frames of `dt` until the measurement ends (or -1).
    int RunOut(float dt, int limit = 10000) {
        AutoQuality* quality = AutoQuality::Instance();
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(dt);
            if (!quality->measuring()) return frame;
        }
        // Callers expect a result above 0, so a measurement that never ends fails the test instead
        // of hanging it.
        return -1;
    }

    // Declared before the engine, so the temporary preferences are in place first and are
    // destroyed last.
    ScopedTempPrefs prefs;
    Engine engine;
};

TEST_F(AutoQualityTest, SlowFramesDropTheQualityOnceAndRecordIt) {
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 2);
    engine.Step(1.0f / 32);
    AutoQuality::Instance()->Run();
    EXPECT_GT(RunOut(1.0f / 32), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("quality_changed"), 1);

    // The flag alone ends automatic measuring, even with the quality raised again.
    QualitySettings::SetQualityLevel(2);
    AutoQuality::Instance()->Run();
    EXPECT_FALSE(AutoQuality::Instance()->measuring());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(AutoQualityTest, FastEnoughFramesKeepTheQuality) {
    engine.Step(0.025f);
    AutoQuality::Instance()->Run();
    EXPECT_GT(RunOut(0.025f), 0);  // 40 fps
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("quality_changed"));
}

TEST_F(AutoQualityTest, AnAverageOfExactlyThirtyFiveKeepsTheQualityAndJustBelowDropsIt) {
    struct Case {
        float fps;
        int levelAfter;
        bool recorded;
    };
    // 1 / (1/35) is exactly 35 in single precision, so fifty samples average exactly 35.
    for (const Case c : {Case{35.0f, 2, false}, Case{34.9f, 1, true}}) {
        // Both cases share one fixture, and a flag left by an earlier case would keep Run from
        // measuring.
        QualitySettings::Reset();
        PlayerPrefs::DeleteAll();
        const float dt = 1.0f / c.fps;
        engine.Step(dt);
        AutoQuality::Instance()->Run();
        ASSERT_GT(RunOut(dt), 0) << c.fps;
        EXPECT_EQ(AutoQuality::Instance()->samples(), AutoQuality::kSamples) << c.fps;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.levelAfter) << c.fps;
        EXPECT_EQ(PlayerPrefs::HasKey("quality_changed"), c.recorded) << c.fps;
    }
}

TEST_F(AutoQualityTest, NothingIsMeasuredAtLowQualityOrAfterThePlayerChoseOne) {
    QualitySettings::SetQualityLevel(1);
    AutoQuality::Instance()->Run();
    EXPECT_FALSE(AutoQuality::Instance()->measuring());

    // Back at level 2, only the recorded flag can be what stops the measurement.
    QualitySettings::SetQualityLevel(2);
    PlayerPrefs::SetInt("quality_changed", 1);
    AutoQuality::Instance()->Run();
    EXPECT_FALSE(AutoQuality::Instance()->measuring());
}

TEST_F(AutoQualityTest, PausedAndZeroLengthFramesAreNotSampled) {
    AutoQuality* quality = AutoQuality::Instance();
    quality->Run();  // no frame has run yet: its duration is 0
    EXPECT_TRUE(quality->measuring());
    EXPECT_EQ(quality->samples(), 0);

    Time::SetTimeScale(0.5f);
    engine.StepFrames(80, kDt);  // 5 s of slowed play
    EXPECT_EQ(quality->samples(), 0);
    Time::SetTimeScale(1);
    engine.StepFrames(20, kDt);  // 1.25 s: a sample every fourth frame
    // No sample was taken by Run itself here, so the count is just 20 / 4 = 5.
    EXPECT_EQ(quality->samples(), 5);
}

TEST_F(AutoQualityTest, MeasuringTakesFiftySamplesAFifthOfASecondApart) {
    engine.Step(kDt);
    AutoQuality* quality = AutoQuality::Instance();
    // Three frames make 0.1875 s and four make 0.25 s, so each wait lasts four frames.
    quality->Run();
    // A 0.2 s wait ends on every fourth 1/16 s frame; the last sample is followed by one more wait.
    EXPECT_EQ(RunOut(kDt), 50 * 4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);  // 16 fps
}

TEST_F(AutoQualityTest, ASecondRunRestartsTheMeasurement) {
    engine.Step(kDt);
    AutoQuality* quality = AutoQuality::Instance();
    quality->Run();
    engine.StepFrames(40, kDt);
    // One sample from Run itself plus 40 / 4 = 10 from the waits.
    EXPECT_EQ(quality->samples(), 11);
    quality->Run();
    // The restart drops the eleven samples and takes a fresh first one immediately.
    EXPECT_EQ(quality->samples(), 1);
    EXPECT_TRUE(quality->measuring());
}

}  // namespace
