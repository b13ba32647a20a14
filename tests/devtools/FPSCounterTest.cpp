// The frame-rate read-out of the stage scene.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/MenuTaps.h"
#include "engine/ui/Text.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Transform.h"
#include "game/devtools/FPSCounter.h"
#include "game/stage/hud/UIHUD.h"
#include "tests/content/StageSupport.h"

namespace content {
namespace {

constexpr float kSixty = 1.0f / 60.0f;

class FPSCounterTest : public StageRunFixture {
protected:
    // The counter hides itself when it wakes, so the search includes inactive objects. Its parent
    // also holds the button that SwitchOn taps.
    void SetUp() override {
        StageRunFixture::SetUp();
        LoadStageScene();
        counter = engine::Engine::Current().FindObjectOfType<drennvale::FPSCounter>(true);
        ASSERT_NE(counter, nullptr);
        tools = counter->transform()->parent();
    }
    void SwitchOn() {
        ASSERT_TRUE(TapObject(tools->Find("btnDevTools")->gameObject()));
        ASSERT_TRUE(counter->gameObject()->activeSelf());
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.7 seconds become 42 steps even if
    // the float product falls just short of 42.
    void Steady(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(kSixty);
    }
    std::string Shown() const { return counter->txt->text(); }

    drennvale::FPSCounter* counter = nullptr;
    engine::Transform* tools = nullptr;
};

TEST_F(FPSCounterTest, ItHidesWhenItWakesAndShowsTheRateTheStageAndTheVersion) {
    EXPECT_FALSE(counter->gameObject()->activeSelf());
    // The read-out shows the index as it is, padded to two digits: 3 becomes stage03, with nothing
    // added.
    stages->currentStage = 3;
    SwitchOn();
    Steady(4);
    EXPECT_EQ(Shown(), "FPS :60\nstage03\nVERSION: 1.0.0");
    EXPECT_FLOAT_EQ(counter->count, 1 / counter->deltaTime);
}

TEST_F(FPSCounterTest, BeforeAnyFrameIsMeasuredItShowsZero) {
    SwitchOn();
    counter->SetEnabled(false);  // its refresh runs on, but no frame time is measured
    Steady(0.2f);
    EXPECT_EQ(Shown(), "FPS :0\nstage00\nVERSION: 1.0.0");
    // With no frame time measured the rate stays 0 and is not computed as 1 / deltaTime.
    EXPECT_EQ(counter->count, 0.0f);
}

TEST_F(FPSCounterTest, WhileThePausePopupHoldsTheTimeItReadsPauseAndItsWaitsStandStill) {
    SwitchOn();
    Steady(2);
    drennvale::UIHUD* hud = engine::Engine::Current().FindObjectOfType<drennvale::UIHUD>(true);
    ASSERT_NE(hud, nullptr);
    hud->OnClickPause();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // One step at time scale 0 is enough for the text to change, so this does not depend on scaled
    // time passing.
    engine.Step(kSixty);
    EXPECT_EQ(Shown(), "Pause");
    Steady(3);
    EXPECT_EQ(Shown(), "Pause");
    engine::Time::SetTimeScale(1);
    engine.Step(kSixty);
    EXPECT_EQ(Shown(), "Pause") << "the refresh resumes its scaled waits first";
    // These 0.7 seconds let the interrupted waits run out. Only the start of the text is compared,
    // by a search that may match at position 0 alone.
    Steady(0.7f);
    EXPECT_EQ(Shown().rfind("FPS :60\n", 0), 0u) << Shown();
}

}  // namespace
}  // namespace content
