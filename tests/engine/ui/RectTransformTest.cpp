/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a local
 * rect and world corners, and back again. The canvas fills the 1000 x 2000 screen, so world
 * positions are screen pixels and expected values can be worked out by hand. Later tests change
 * one input, such as a parent's size, the parent itself or the screen, and check which values
 * follow and which stay.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::ExpectNear;

namespace {

class RectTransformTest : public engine::testing::UiTest {};

// The expected rect is local and measured from the pivot, so its origin is negative wherever the
// pivot is not at the lower or left edge. The corners include the placement on the canvas.
struct RectCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expectedRect;
    Vector2 expectedBottomLeft, expectedTopRight;  // world corners (screen pixels)
};

TEST_F(RectTransformTest, RectAndWorldCornersFollowAnchorsPivotAndSize) {
    // Size is the anchor span plus the size delta: the stretched case gets 1000 - 20 = 980 by 2000
    // - 40 = 1960. The pivot is placed at the anchor point plus the anchored position: the
    // off-centre case puts it at (500 + 100, 1000) = (600, 1000). Its pivot lies 0.25 * 40 = 10
    // from the left and 0.75 * 40 = 30 from the bottom, so the corner is (590, 970).
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {450, 975},
         {550, 1025}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-490, -980, 980, 1960},
         {10, 20},
         {990, 1980}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {0, -100, 200, 100}, {10, 1880}, {210, 1980}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {-50, 0, 50, 50}, {945, 5}, {995, 55}},
        {"horizontal band",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 80},
         {-500, 0, 1000, 80},
         {0, 1000},
         {1000, 1080}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {100, 0},
         {40, 40},
         {-10, -30, 40, 40},
         {590, 970},
         {630, 1010}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RectTransform* rect = MakeRect(c.label, canvasRect, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        EXPECT_EQ(rect->rect(), c.expectedRect);
        Vector3 corners[4];
        // The corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
        // bottom-right.
        rect->GetWorldCorners(corners);
        ExpectNear(corners[0], Vector3(c.expectedBottomLeft));
        ExpectNear(corners[1], {c.expectedBottomLeft.x, c.expectedTopRight.y, 0});
        ExpectNear(corners[2], Vector3(c.expectedTopRight));
        ExpectNear(corners[3], {c.expectedTopRight.x, c.expectedBottomLeft.y, 0});
        ExpectNear(rect->anchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, RootCanvasSpansTheScreen) {
    // The canvas pivot is in its middle, so the local rect starts at minus half the size while the
    // position is the screen's centre.
    EXPECT_EQ(canvasRect->rect(), Rect(-500, -1000, 1000, 2000));
    ExpectNear(canvasRect->position(), {500, 1000, 0});
    const auto corners = canvasRect->worldCorners();
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {1000, 2000, 0});
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* rect = MakeRect("r", canvasRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    // The centred pivot splits the size delta evenly: 20 less width is 10 on the left and 10 on
    // the right. The upper offset is negative because that corner lies inside its anchor.
    ExpectNear(rect->offsetMin(), {10, 20});
    ExpectNear(rect->offsetMax(), {-10, -20});

    rect->SetOffsetMin({30, 40});
    // Setting one offset must leave the other corner where it was, so both are read back after the
    // second call. The upper corner is at 1000 - 50 = 950 and 2000 - 60 = 1940.
    rect->SetOffsetMax({-50, -60});
    ExpectNear(rect->offsetMin(), {30, 40});
    ExpectNear(rect->offsetMax(), {-50, -60});
    const auto corners = rect->worldCorners();
    ExpectNear(corners[0], {30, 40, 0});
    ExpectNear(corners[2], {950, 1940, 0});
}

TEST_F(RectTransformTest, SizeSettersKeepTheAnchors) {
    RectTransform* rect = MakeRect("r", canvasRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rect->rect().width, 500);
    // The anchors still span the 1000 wide parent, so a width of 500 is stored as 500 - 1000 =
    // -500.
    ExpectNear(rect->sizeDelta(), {-500, 0});
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));

    // This call works on the vertical axis and places the rect against the parent's top edge: both
    // y anchors end up at 1. The top is 2000 - 10 = 1990 and the bottom is 100 below.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 100);
    const auto corners = rect->worldCorners();
    EXPECT_NEAR(corners[1].y, 1990, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1890, 1e-3f);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 1);
}

TEST_F(RectTransformTest, TransformMovesReadBackAsAnchoredPosition) {
    RectTransform* rect = MakeImage("i", canvasRect, {0, 0}, {10, 10})->rectTransform();
    rect->SetPosition({100, 200, 0});
    // The anchor point is the canvas centre (500, 1000), so the stored offset is 100 - 500 = -400
    // and 200 - 1000 = -800.
    ExpectNear(rect->anchoredPosition(), {-400, -800});
    rect->SetAnchoredPosition({50, 60});
    ExpectNear(rect->position(), {550, 1060, 0});
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildrenAtOnce) {
    RectTransform* panel = MakeRect("panel", canvasRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    RectTransform* badge = MakeRect("badge", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    // The badge's pivot sits on the panel's top-right corner: (500 + 100, 1000 + 100). After the
    // resize, that corner is (500 + 200, 1000 + 150).
    ExpectNear(badge->position(), {600, 1100, 0});
    panel->SetSizeDelta({400, 300});
    // Read through the plain Transform: the child was re-placed by the parent's change.
    ExpectNear(badge->Transform::position(), {700, 1150, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPosition) {
    RectTransform* a = MakeRect("a", canvasRect, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    RectTransform* b = MakeRect("b", canvasRect, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    RectTransform* item = MakeRect("item", a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {5, 5});
    ExpectNear(item->position(), {110, 100, 0});
    // The item stays at (110, 100) on the screen, so its anchored position has to change. It is
    // now measured from b's centre at (900, 1900), which gives (-790, -1800).
    item->SetParent(b);
    ExpectNear(item->position(), {110, 100, 0});
    ExpectNear(item->anchoredPosition(), {110 - 900, 100 - 1900});
}

TEST_F(RectTransformTest, CanvasScalerSetsCanvasUnitsAndScreenChangesReanchor) {
    Screen::Configure(2160, 3840, 420);
    auto* scaler = canvasRect->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // A match of 0 scales by width alone: 2160 / 1080 = 2. The canvas rect is then given in units,
    // so an item of 100 units covers 200 pixels.
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvasRect->rect(), Rect(-540, -960, 1080, 1920));

    RectTransform* item = MakeRect("item", canvasRect, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectNear(item->worldCorners()[0], {2160 - 200, 3840 - 200, 0});

    // A wider screen: matching the width gives a smaller scale; the next frame re-anchors.
    Screen::Configure(1080, 3840, 420);
    engine.Step(0.02f);
    // The width now equals the reference width, so the scale is 1. The item's pivot is its
    // top-right corner, which follows the screen's corner to (1080, 3840).
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    ExpectNear(item->Transform::position(), {1080, 3840, 0});
}

}  // namespace
