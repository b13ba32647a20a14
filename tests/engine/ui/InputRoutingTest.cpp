/*
 * Checks the path from scripted touches and mouse buttons through an engine step to a button's
 * click. InputScript queues nothing visible to the test until Step runs a frame, so every press
 * and release is followed by its own step. The click count in the fixture is the main result.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine::testing {
namespace {
struct InputRoutingTest : UiTest {
    Button* MakeButton(Vector2 center) {
        // At centre (0, 0) the button covers 400 to 600 by 950 to 1050 on the screen, so (510,
        // 990) hits it and (100, 100) misses.
        Image* image = MakeImage("button", canvasRect, center, {200, 100});
        Button* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        EventSystem::current();  // the interface exists once something asks for it
        return button;
    }
    int clicks = 0;
};
}  // namespace

TEST_F(InputRoutingTest, AFingerTapOnAButtonClicksItAndTheInputKnowsItIsOverTheInterface) {
    MakeButton({0, 0});  // centred on the 1000 x 2000 screen: (500, 1000)
    InputScript::TouchBegin(3, {510, 990});
    engine.Step(0.02f);
    EXPECT_TRUE(Input::IsPointerOverUI(3));
    // The press alone does not click. The count rises once the release has gone through a frame.
    EXPECT_EQ(clicks, 0);
    InputScript::TouchEnd(3, {510, 990});
    engine.Step(0.02f);
    EXPECT_EQ(clicks, 1);

    InputScript::TouchBegin(4, {100, 100});  // off the button
    engine.Step(0.02f);
    EXPECT_FALSE(Input::IsPointerOverUI(4));
    InputScript::TouchEnd(4, {100, 100});
    engine.Step(0.02f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, TheMouseClicksWhenNoFingerIsDownAndRoutingCanBeSwitchedOff) {
    MakeButton({0, 0});
    InputScript::MouseMove({500, 1000});
    InputScript::MouseDown(0);
    engine.Step(0.02f);
    InputScript::MouseUp(0);
    engine.Step(0.02f);
    EXPECT_EQ(clicks, 1);

    // With routing off, the same press and release at the same mouse position no longer reach the
    // button, so the count stays at 1.
    EventSystem::current().SetRoutesInput(false);
    InputScript::MouseDown(0);
    engine.Step(0.02f);
    InputScript::MouseUp(0);
    engine.Step(0.02f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace engine::testing
