/*
 * Checks how a scroll view moves its content by normalized position, velocity and pointer drags.
 * The content hangs from the top of the view, so its anchored y is the distance scrolled: 0 at the
 * top and 1200 - 400 = 800 at the bottom. Setters take effect at once, while inertia, clamping at
 * the end and the spring back at the edges are checked after engine steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Time.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::ExpectNear;

namespace {

// A 400 x 400 view in the middle of the screen onto a 400 x 1200 column, top edges aligned.
class ScrollRectTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Image* view = MakeImage("Scroll View", canvasRect, {0, 0}, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Anchor and pivot both lie at the top centre, which lines up the top edges at an anchored
        // position of (0, 0).
        content = MakeRect("Content", view->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsThroughTheContentPosition) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    for (float v : {0.0f, 0.25f, 0.5f, 1.0f, 0.8f}) {
        SCOPED_TRACE(v);
        scroll->SetVerticalNormalizedPosition(v);
        // The normalized value is 1 at the top and falls as the content moves up: 0.25 gives 0.75
        // * 800 = 600.
        EXPECT_NEAR(content->anchoredPosition().y, (1 - v) * 800, 1e-2f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), v, 1e-4f);
    }
    // As wide as the view: the horizontal position reads 0 and cannot be moved.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheRatePerUnscaledSecond) {
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVelocity({0, 1000});
    Time::SetTimeScale(0);  // a paused game still scrolls
    float expectedY = 0;
    float v = 1000;
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.1f);
        // The rate is what remains after a whole second, so a 0.1 s frame keeps 0.135^0.1, about
        // 0.82. The velocity is reduced before it moves the content, so the first frame travels
        // about 82 rather than 100. After ten frames 1000 * 0.135 = 135 is left.
        v *= std::pow(0.135f, 0.1f);
        expectedY += v * 0.1f;
    }
    EXPECT_NEAR(scroll->velocity().y, 135, 0.05f);
    EXPECT_NEAR(content->anchoredPosition().y, expectedY, 0.05f);

    scroll->StopMovement();
    engine.Step(0.1f);
    EXPECT_NEAR(content->anchoredPosition().y, expectedY, 0.05f);

    scroll->SetInertia(false);
    scroll->SetVelocity({0, 500});
    // Without inertia, the next frame drops the velocity before it can move the content.
    engine.Step(0.1f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    EXPECT_NEAR(content->anchoredPosition().y, expectedY, 0.05f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEnd) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(0.1f);
    // The content starts at 0.9 * 800 = 720, only 80 short of the end, and this speed would
    // overshoot within one frame. Clamping stops it at 800 and also clears the velocity.
    scroll->SetVelocity({0, 5000});
    engine.StepFrames(20, 0.05f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-2f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentInPixelsAndElasticEdgesSpringBack) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener([&](Vector2 p) { changes.push_back(p); });
    auto& events = EventSystem::current();
    events.PointerDown(0, {500, 1000});
    events.PointerMove(0, {500, 1020});  // the drag begins here
    // The pointer is 120 from the press, but the content moved 100: the 20 spent on passing the
    // threshold is not made up.
    events.PointerMove(0, {500, 1120});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    engine.Step(0.02f);
    events.PointerUp(0, {500, 1120});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FALSE(changes.empty());

    // Pulled past the top: the content lags behind the pointer and settles back at the edge.
    scroll->SetInertia(false);
    scroll->SetVerticalNormalizedPosition(1);
    events.PointerDown(0, {500, 1100});
    events.PointerMove(0, {500, 1080});
    // The pointer goes 100 down after the drag began. Free movement would put the content at -100,
    // and the elastic edge holds it somewhere between that and 0.
    events.PointerMove(0, {500, 980});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    events.PointerUp(0, {500, 980});
    // 60 frames of 0.02 s give the spring 1.2 s to settle. Inertia is off, so the return comes
    // from the edge alone.
    engine.StepFrames(60, 0.02f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, DisabledScrollViewIgnoresDragsAndKeepsStill) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 300});
    scroll->SetEnabled(false);
    // Disabling clears the velocity at once, before a frame has run. The 200 pixel drag that
    // follows must leave the content at 0.5 * 800 = 400.
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
    EventSystem::current().Drag({500, 1000}, {500, 1200});
    engine.StepFrames(5, 0.02f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
}

}  // namespace
