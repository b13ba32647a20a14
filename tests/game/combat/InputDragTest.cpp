/*
 * Drives the drag input with scripted touches and mouse moves and reads the result from its static
 * AimHold and aimAxis. A test sets the screen first, creates the component, queues an input and
 * steps one frame, in that order, because density is taken at creation and input is read per
 * frame. The tests cover the choice of density, the gain that follows finger movement, the stored
 * input mode and the presses that may start a drag.
 */
#include "game/combat/InputDrag.h"

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/stage/UIPopupTutorialDrag.h"

namespace drennvale {
namespace {

using engine::Vector2;

constexpr float kDt = 0.02f;

// Input state, screen, pointer flag and tutorial flag are static, so they are put back after each
// test to keep the tests independent of their order.
class InputDragTest : public ::testing::Test {
protected:
    void SetUp() override { InputDrag::ResetStatics(); }
    void TearDown() override {
        InputDrag::ResetStatics();
        engine::Screen::Reset();
        engine::Input::ClearPointerOverUI();
        UIPopupTutorialDrag::active = false;
    }

    // The density is settled while the component is added, so Screen::Configure must come first.
    InputDrag* MakeInput() { return engine::GameObject::Create("Input")->AddComponent<InputDrag>(); }

    // Declared before the engine and so destroyed after it: objects that go down with the world
    // still find the temporary preferences.
    engine::ScopedTempPrefs prefs;
    engine::Engine engine;
};

// The platform's figure wins when it is near the engine's: 450 is 130 away from 320 and is taken,
// 480 is 160 away and is refused.
TEST_F(InputDragTest, DensityTable) {
    struct Case {
        float engineDpi, platformDpi, expected;
    };
    const Case cases[] = {
        {0, 450, 200},    // no density reported: the default, platform not asked
        {320, 450, 450},  // close enough to the engine's
        {320, 480, 320},  // differs by 160
        {320, 90, 320},   // implausibly low
        {320, 320, 320},
    };
    for (const Case& c : cases) {
        engine::Screen::Configure(1080, 1920, c.engineDpi);
        bool asked = false;
        // Refers to this pass's local variables, so it must not be called once the pass is over.
        InputDrag::platformDisplayDpi = [&](float) {
            asked = true;
            return c.platformDpi;
        };
        EXPECT_FLOAT_EQ(MakeInput()->dpi, c.expected) << c.engineDpi << " / " << c.platformDpi;
        // Whether the platform was asked matters as well as the result: without an engine density
        // there is nothing to compare with.
        EXPECT_EQ(asked, c.engineDpi > 0) << c.engineDpi;
    }
}

// The gain starts at 0.2 and grows by 40 per second of movement: 0.2 + 0.02 * 40 = 1.0. A resting
// frame takes off half as much, 0.4, which leaves 0.6.
TEST_F(InputDragTest, TheGainRampsUpWhileMovingAndDecaysAtHalfRateWhileResting) {
    engine::Screen::Configure(1080, 1920, 0);  // keep dpi 200
    InputDrag* input = MakeInput();
    engine::InputScript::TouchBegin(0, {100, 100});
    engine.Step(kDt);
    EXPECT_TRUE(InputDrag::AimHold);
    // A new touch holds the aim but has no movement yet, so the view does not jump.
    EXPECT_EQ(InputDrag::aimAxis, Vector2::zero);

    // The last argument is the touch's own time step. The speed uses this 0.05 s and not the
    // frame's 0.02 s.
    engine::InputScript::TouchMove(0, {120, 110}, 0.05f);
    engine.Step(kDt);
    // 20 px over 0.05 s at 200 dpi is 2 inches per second, scaled by the gain before it grows.
    EXPECT_FLOAT_EQ(InputDrag::aimAxis.x, 20.0f / (200.0f * 0.05f) * 0.4785f * 0.2f);
    EXPECT_FLOAT_EQ(InputDrag::aimAxis.y, 10.0f / (200.0f * 0.05f) * 0.4785f * 0.2f);
    EXPECT_FLOAT_EQ(input->currentSpeed, 0.2f + kDt * 40.0f);

    engine.Step(kDt);  // the finger rests
    EXPECT_TRUE(InputDrag::AimHold);
    EXPECT_EQ(InputDrag::aimAxis, Vector2::zero);
    EXPECT_FLOAT_EQ(input->currentSpeed, 0.2f + kDt * 40.0f - 0.5f * 40.0f * kDt);

    engine::InputScript::TouchMove(0, {140, 110}, 0.05f);
    engine.Step(kDt);
    engine::InputScript::TouchMove(0, {160, 110}, 0.05f);
    engine.Step(kDt);
    // Two moving frames lift the gain above the 0.6 left by the rest.
    EXPECT_GT(input->currentSpeed, 0.6f);

    engine::InputScript::TouchEnd(0);
    engine.Step(kDt);  // the touch ends this frame
    engine.Step(kDt);  // and is gone: every finger lifted
    EXPECT_FALSE(InputDrag::AimHold);
    // Lifting the finger drops the gain straight back to its start, so the next drag begins slowly
    // again.
    EXPECT_FLOAT_EQ(input->currentSpeed, 0.2f);
}

// Speed is distance over the touch's time step, so a step of zero would divide by zero. The axis
// stays zero while the hold goes on.
TEST_F(InputDragTest, ATouchWithoutATimeStepGivesAZeroAxis) {
    engine::Screen::Configure(1080, 1920, 0);
    MakeInput();
    engine::InputScript::TouchBegin(0, {100, 100});
    engine.Step(kDt);
    engine::InputScript::TouchMove(0, {150, 130}, 0.0f);
    engine.Step(kDt);
    EXPECT_TRUE(InputDrag::AimHold);
    EXPECT_EQ(InputDrag::aimAxis, Vector2::zero);
}

TEST_F(InputDragTest, TheInputModeIsReadOnceFromThePreferenceAndWrittenBack) {
    PrefsWrapper::SetInt(PrefKeys::useOldInput, 1);
    EXPECT_TRUE(InputDrag::UseOldInput());
    // Changes the stored value behind the cache, which must not affect a mode already read.
    PrefsWrapper::SetInt(PrefKeys::useOldInput, 0);
    EXPECT_TRUE(InputDrag::UseOldInput());  // cached
    InputDrag::SetUseOldInput(false);
    EXPECT_FALSE(InputDrag::UseOldInput());
    EXPECT_EQ(PrefsWrapper::GetInt(PrefKeys::useOldInput), 0);
}

TEST_F(InputDragTest, MouseStyleAPressOverTheInterfaceStartsNoDrag) {
    // Set before the component exists, so it handles the mouse from its first frame.
    InputDrag::SetUseOldInput(true);
    InputDrag* input = MakeInput();
    input->eventSystem = &engine::EventSystem::current();
    engine::GameObject* fireButton = engine::GameObject::Create("FireButton");
    input->fireButton = fireButton;

    engine::Input::SetPointerOverUI(true);
    engine::InputScript::MouseDown(0);
    engine.Step(kDt);
    EXPECT_FALSE(InputDrag::AimHold);
    // The press decides. Moving while the button is still down cannot turn a refused press into a
    // drag.
    engine::InputScript::MouseMove({50, 50});
    engine.Step(kDt);
    EXPECT_FALSE(InputDrag::AimHold);
    EXPECT_EQ(InputDrag::aimAxis, Vector2::zero);
    // Released so that the next MouseDown counts as a new press.
    engine::InputScript::MouseUp(0);
    engine.Step(kDt);

    // Over the selected fire button, or while a tutorial shows, the press does start a drag.
    input->eventSystem->SetSelectedGameObject(fireButton);
    engine::InputScript::MouseDown(0);
    engine.Step(kDt);
    EXPECT_TRUE(InputDrag::AimHold);
    engine::InputScript::MouseMove({80, 40});
    engine.Step(kDt);
    // The pointer went from (50, 50) to (80, 40). The move of (30, -10) gives (3, -1), a tenth of
    // the pixels.
    EXPECT_FLOAT_EQ(InputDrag::aimAxis.x, 3.0f);
    EXPECT_FLOAT_EQ(InputDrag::aimAxis.y, -1.0f);
    engine::InputScript::MouseUp(0);
    engine.Step(kDt);
    EXPECT_FALSE(InputDrag::AimHold);
    EXPECT_EQ(InputDrag::aimAxis, Vector2::zero);

    // With the fire button deselected and the pointer still over the interface, the tutorial flag
    // alone can let this press through.
    input->eventSystem->SetSelectedGameObject(nullptr);
    UIPopupTutorialDrag::active = true;
    engine::InputScript::MouseDown(0);
    engine.Step(kDt);
    EXPECT_TRUE(InputDrag::AimHold);
}

}  // namespace
}  // namespace drennvale
