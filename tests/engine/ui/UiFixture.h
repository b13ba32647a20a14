/*
 * Shared base for the interface tests, with helpers that build rectangles and images and compare
 * vectors. SetUp configures the screen before it creates the canvas, and a derived SetUp has to
 * call it first, because the helpers are given the canvas as parent. Tests advance frames through
 * the engine member.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine::testing {

// A fresh engine and a 1000 x 2000 screen with one overlay canvas spanning it.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Configure(1000, 2000, 420);
        canvasRect = RectTransform::Create("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<Canvas>();
    }
    // The screen settings are static and outlive the fixture, so they are reset here to keep them
    // from reaching the next test.
    void TearDown() override { Screen::Reset(); }

    // A child rectangle with the given anchors (both), pivot, anchored position and size.
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 anchored, Vector2 size) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }
    // A centred rectangle with an image (a raycast target).
    Image* MakeImage(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        // Anchors and pivot are all in the middle, so the centre is an offset from the parent's
        // centre: {300, 0} on the canvas is (800, 1000) on the screen.
        const Vector2 half{0.5f, 0.5f};
        RectTransform* rect = MakeRect(name, parent, half, half, half, center, size);
        return rect->gameObject()->AddComponent<Image>();
    }

    // googletest creates a new fixture object for every test, so each one starts with its own
    // engine.
    Engine engine;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

// The tolerance is absolute and applies to each axis separately, so a failure shows which
// coordinate is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
inline void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testing
