/*
 * Checks how scripted input events turn into per-frame state. Tests queue events through
 * InputScript, call Engine::Step to apply them, then query Input for keys, buttons, the mouse or
 * touches. An event is not visible before the Step that follows it, and a second change to the
 * same key or finger waits for a later one. Input is reached through static calls, yet its state
 * belongs to the live Engine, so tests begin with a fresh one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/world/Engine.h"

namespace engine {
namespace {

// A quarter of a second is exact in binary, so multiples such as 2 * kDt carry no rounding error.
constexpr float kDt = 0.25f;

// The three answers expected for one key in one frame. On the press frame held and down are both
// true; on the release frame held is already false.
struct KeyFrame {
    bool held, down, up;
};

// The frame number only labels failures. It does not advance the engine.
void ExpectKey(KeyCode key, KeyFrame expected, int frame) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << "frame " << frame;
}

TEST(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Engine engine;
    InputScript::KeyDown(KeyCode::Space);
    ExpectKey(KeyCode::Space, {false, false, false}, 0);  // applies at the next frame's input
    engine.Step(kDt);
    ExpectKey(KeyCode::Space, {true, true, false}, 1);
    EXPECT_TRUE(Input::anyKeyDown());
    engine.Step(kDt);
    ExpectKey(KeyCode::Space, {true, false, false}, 2);
    InputScript::KeyUp(KeyCode::Space);
    engine.Step(kDt);
    ExpectKey(KeyCode::Space, {false, false, true}, 3);
    engine.Step(kDt);
    ExpectKey(KeyCode::Space, {false, false, false}, 4);
}

TEST(InputTest, ATapPressesThenReleasesOnTheNextFrame) {
    Engine engine;
    // The press and the release are queued together, but the release waits a frame so that the
    // press can be seen. Different keys do not hold each other up: both taps run side by side.
    InputScript::KeyTap(KeyCode::Escape);
    InputScript::KeyTap(KeyCode::KeypadPlus);
    // Entry 0 is the state after the first Step, hence the labels of frame + 1.
    const KeyFrame expected[] = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(kDt);
        ExpectKey(KeyCode::Escape, expected[frame], frame + 1);
        ExpectKey(KeyCode::KeypadPlus, expected[frame], frame + 1);
    }
    EXPECT_EQ(InputScript::pending(), 0);
}

TEST(InputTest, Fire1IsTheLeftMouseButtonOrLeftControl) {
    Engine engine;
    InputScript::MouseDown(0);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputScript::MouseUp(0);
    // The mouse release and the Control press land in the same frame. Fire1 then reports up
    // because of the mouse and held because of Control, so the two answers do not exclude each
    // other.
    InputScript::KeyDown(KeyCode::LeftControl);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetButton("Fire2"));

    // An unknown button name and a mouse button index of 3 both answer false and log one error
    // each, which makes two.
    LogCapture capture;
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_EQ(capture.Errors().size(), 2u);
}

TEST(InputTest, MouseMovementFeedsPositionAndTheMouseAxes) {
    Engine engine;
    // This first move only sets a known starting point. The second differs by (30, -10) pixels,
    // and the axes report a tenth of that: 3 and -1.
    InputScript::MouseMove({100, 50});
    engine.Step(kDt);
    InputScript::MouseMove({130, 40});
    engine.Step(kDt);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 40, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1);
    // A frame without movement brings the axis back to 0, since it measures change and not
    // position.
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST(InputTest, TouchesGoThroughTheirPhasesAndVanishTheFrameAfterEnding) {
    Engine engine;
    InputScript::TouchBegin(3, {10, 10});
    InputScript::TouchMove(3, {40, 30});  // waits a frame: a finger changes once per frame
    // One row per Step. liftBefore queues the finger's release ahead of that Step, and a count of
    // 0 skips the other checks, so the last row's remaining values are placeholders.
    struct Frame {
        bool liftBefore;
        int count;
        TouchPhase phase;
        Vector2 position, delta;
        float deltaTime;
    };
    // deltaTime runs from the last change of the finger, and a Stationary frame does not restart
    // it. The move comes in frame 2, so frame 3 gives 0.25 and frame 4 gives 0.5.
    const Frame frames[] = {
        {false, 1, TouchPhase::Began, {10, 10}, {0, 0}, 0},
        {false, 1, TouchPhase::Moved, {40, 30}, {30, 20}, kDt},
        {false, 1, TouchPhase::Stationary, {40, 30}, {0, 0}, kDt},
        {true, 1, TouchPhase::Ended, {40, 30}, {0, 0}, 2 * kDt},  // since its last move
        {false, 0, TouchPhase::Began, {}, {}, 0},
    };
    for (int i = 0; i < 5; ++i) {
        const Frame& f = frames[i];
        if (f.liftBefore) InputScript::TouchEnd(3);
        engine.Step(kDt);
        // Stops the test on a mismatch, because GetTouch(0) below needs a touch to be there.
        ASSERT_EQ(Input::touchCount(), f.count) << "frame " << i + 1;
        if (f.count == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, f.phase) << "frame " << i + 1;
        EXPECT_EQ(t.position, f.position) << "frame " << i + 1;
        EXPECT_EQ(t.deltaPosition, f.delta) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(t.deltaTime, f.deltaTime) << "frame " << i + 1;
    }
}

TEST(InputTest, SeveralFingersAreListedInTheOrderTheyTouched) {
    Engine engine;
    InputScript::TouchBegin(0, {1, 1});
    InputScript::TouchBegin(1, {2, 2});
    engine.Step(kDt);
    ASSERT_EQ(Input::touchCount(), 2);
    // The explicit time step replaces the measured one, so deltaTime reads 0 here and not 0.25.
    // Code that divides by it has to allow for that.
    InputScript::TouchMove(1, {5, 2}, 0);  // a zero time step, as some devices report
    InputScript::TouchCancel(0);
    engine.Step(kDt);
    // A cancelled finger stays listed for one frame and keeps its place. Once it is gone, finger 1
    // moves from index 1 to index 0, so a finger must be followed by its fingerId and not by its
    // index.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaTime, 0);
    engine.Step(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // With multi-touch off, a new finger is ignored while another is down. Finger 1 is still
    // touching, so the count stays at 1.
    Input::SetMultiTouchEnabled(false);
    InputScript::TouchBegin(2, {3, 3});
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(InputTest, BadTouchEventsAreReportedAndChangeNothing) {
    Engine engine;
    LogCapture capture;
    InputScript::TouchMove(9, {1, 1});
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(capture.Contains("Touch 9 is not down"));
    // An index out of range logs an error and gives a default Touch. Its fingerId of 0 is also a
    // valid finger, so callers need touchCount() to tell them apart.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_TRUE(capture.ContainsError("Touch index 0 is out of range (0 touches)"));
}

TEST(InputTest, TheFirstFingerActsAsTheMouse) {
    Engine engine;
    // The finger begins in one frame and ends in the next. Both changes are mirrored to mouse
    // button 0, and through it to Fire1.
    InputScript::Tap(0, {300, 200});
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // From here on a touch no longer presses the mouse button.
    Input::SetSimulateMouseWithTouches(false);
    InputScript::TouchBegin(0, {10, 10});
    engine.Step(kDt);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTest, PointerOverUIComesFromTheTestThenTheToolkit) {
    Engine engine;
    EXPECT_FALSE(Input::IsPointerOverUI());
    // The provider is asked per finger. It accepts only finger 2, so the call without an argument
    // gets false.
    Input::SetPointerOverUIProvider([](int fingerId) { return fingerId == 2; });
    EXPECT_TRUE(Input::IsPointerOverUI(2));
    EXPECT_FALSE(Input::IsPointerOverUI());
    // A fixed answer overrides the provider for any finger, and false overrides it just as true
    // does. Only ClearPointerOverUI() hands the question back to the provider.
    Input::SetPointerOverUI(true);
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::SetPointerOverUI(false);
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    Input::ClearPointerOverUI();
    EXPECT_TRUE(Input::IsPointerOverUI(2));
}

// The inner scope destroys the first engine while A is still held, before the next one is built.
// No release was ever queued, so the key reads as up only because the state went with its engine.
TEST(InputTest, StateBelongsToOneEngine) {
    {
        Engine engine;
        InputScript::KeyDown(KeyCode::A);
        engine.Step(kDt);
        EXPECT_TRUE(Input::GetKey(KeyCode::A));
    }
    Engine next;
    next.Step(kDt);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

}  // namespace
}  // namespace engine
