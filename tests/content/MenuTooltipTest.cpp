/*
 * Shows the mini popup bubble and steps frames to check how long it stays, how it fades, which
 * arrow, alignment and colours it takes, and how it is kept inside the screen. A test fills a
 * PopupMiniRequest, has the bubble shown with it, advances the frames and then reads the bubble's
 * own fields. The time scale is shared state that SetUp changes and TearDown puts back. The frame
 * counts rest on 64 frames making one second.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "content/templates/TooltipTemplates.h"
#include "engine/app/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIPopupMini.h"
#include "game/ui/UITooltip.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::Pivot;
using drennvale::PopupMiniRequest;
using drennvale::UIPopupMini;
using engine::TextAnchor;

// The menu's bubble, shown through the menu popup manager while the game's time stands still: every
// timing of the bubble is real time.
class MenuTooltipTest : public MenuFixture {
protected:
    // The manager and its bubble are looked up only after LoadMenu. A missing bubble is a fatal
    // failure, after which googletest skips the test body, so the tests use the pointer without
    // checking it.
    void SetUp() override {
        MenuFixture::SetUp();
        SignedIn();
        LoadMenu();
        popups = drennvale::UIPopupManagerMain::Instance();
        bubble = popups->popupMini.get();
        ASSERT_NE(bubble, nullptr);
        engine::Time::SetTimeScale(0);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MenuFixture::TearDown();
    }
    static PopupMiniRequest Request(float time, bool fade, engine::Vector3 at = {540, 960, 0}) {
        PopupMiniRequest request;
        request.text = "body";
        request.center = at;
        request.time = time;
        request.fadeout = fade;
        return request;
    }
    bool Shown() const { return bubble->gameObject()->activeSelf(); }
    // Looks at all the arrows instead of stopping at the first active one, so that a second active
    // arrow fails the test. Gives -1 when no arrow is active.
    int ActiveArrow() const {
        int found = -1;
        for (int i = 0; i < UIPopupMini::kArrows; ++i)
            if (bubble->arrows[static_cast<size_t>(i)]->activeSelf()) {
                EXPECT_EQ(found, -1) << "one arrow at most";
                found = i;
            }
        return found;
    }
    engine::RectTransform* Fitter() const { return engine::RectTransform::Of(bubble->textFitter.get()); }
    // Takes index 3 of the world corners as the bottom right. The graphics list is indexed without
    // a bounds check, so call this only after showing a bubble that has its corner element.
    engine::Vector3 CornerBottomRight() const {
        return engine::RectTransform::Of(bubble->graphics[UIPopupMini::kCornerGraphic].get())->worldCorners()[3];
    }

    drennvale::UIPopupManagerMain* popups = nullptr;
    // Not owned, and not updated when a test puts another bubble into popupMini; Shown and
    // ActiveArrow keep reading this one.
    UIPopupMini* bubble = nullptr;
};

TEST_F(MenuTooltipTest, TheCornerElementIsTheTenthGraphic) {
    popups->ShowPopupMini(Request(3, true));
    ASSERT_GT(bubble->graphics.size(), UIPopupMini::kCornerGraphic);
    EXPECT_EQ(bubble->graphics[UIPopupMini::kCornerGraphic]->gameObject()->name(), "cornerBR");
    EXPECT_EQ(bubble->colors.size(), bubble->graphics.size());
}

// At 64 frames a second 192 frames are exactly 3 s, and the bubble must still be solid then: the
// fade starts only once the limit is passed, on frame 193. It lasts 32 frames, and the bubble goes
// on the one after.
TEST_F(MenuTooltipTest, AFadingBubbleStaysThreeSecondsThenFadesForHalfASecond) {
    popups->ShowPopupMini(Request(3, true));
    Frames(192);  // 3 s
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(bubble->fadeOut);
    Frames(1);
    EXPECT_TRUE(bubble->fadeOut) << "past 3 s the fade starts";
    Frames(16);  // a quarter of a second into the fade
    EXPECT_TRUE(Shown());
    const engine::Color& body = bubble->bgContent->color();
    // After 16 of 32 frames the alpha is half. One frame is worth about 0.031, so the tolerance of
    // 0.02 catches a fade that runs a frame early or late.
    EXPECT_NEAR(body.a, 0.5f, 0.02f);
    Frames(16);
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_FALSE(Shown()) << "gone just past half a second of fading";
}

TEST_F(MenuTooltipTest, WithoutFadingTheBubbleVanishesAtThreeSeconds) {
    popups->ShowPopupMini(Request(3, false));
    Frames(192);
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bubble->fadeOut);
}

TEST_F(MenuTooltipTest, AHeldPrimaryPressHidesItAtOnceWithoutAFade) {
    popups->ShowPopupMini(Request(3, true));
    Frames(2);
    engine::InputScript::KeyDown(engine::KeyCode::LeftControl);  // "Fire1"
    Frames(1);
    engine::InputScript::KeyUp(engine::KeyCode::LeftControl);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bubble->fadeOut);
}

// Both axes use the same Pivot type, so a request can hold a value that does not fit its axis.
// That axis is then left alone and no arrow is shown, while the other axis still takes effect. For
// {up, up} the alignment and pivot x stay as they were, pivot y becomes 1 and the bubble sits at
// 900 - 20 = 880.
TEST_F(MenuTooltipTest, ThePivotsChooseArrowAlignmentPivotAndOffset) {
    struct Case {
        Pivot x;
        Pivot y;
        int arrow;
        std::optional<TextAnchor> alignment;
        std::optional<float> pivotX;
        std::optional<float> pivotY;
        float dy;
    };
    // The first eight rows each have an arrow, the ninth is centre and middle without one, and the
    // last six have a value that does not fit its axis.
    const Case cases[] = {
        {Pivot::left, Pivot::up, 0, TextAnchor::UpperLeft, 0, 1, -20},
        {Pivot::right, Pivot::up, 1, TextAnchor::UpperRight, 1, 1, -20},
        {Pivot::left, Pivot::bottom, 2, TextAnchor::UpperLeft, 0, 0, 20},
        {Pivot::right, Pivot::bottom, 3, TextAnchor::UpperRight, 1, 0, 20},
        {Pivot::center, Pivot::bottom, 4, TextAnchor::UpperCenter, 0.5f, 0, 20},
        {Pivot::center, Pivot::up, 5, TextAnchor::UpperCenter, 0.5f, 1, -20},
        {Pivot::left, Pivot::middle, 6, TextAnchor::UpperLeft, 0, 0.5f, 0},
        {Pivot::right, Pivot::middle, 7, TextAnchor::UpperRight, 1, 0.5f, 0},
        {Pivot::center, Pivot::middle, -1, TextAnchor::UpperCenter, 0.5f, 0.5f, 0},
        {Pivot::right, Pivot::left, -1, TextAnchor::UpperRight, 1, std::nullopt, 0},
        {Pivot::left, Pivot::center, -1, TextAnchor::UpperLeft, 0, std::nullopt, 0},
        {Pivot::center, Pivot::right, -1, TextAnchor::UpperCenter, 0.5f, std::nullopt, 0},
        {Pivot::up, Pivot::up, -1, std::nullopt, std::nullopt, 1, -20},
        {Pivot::middle, Pivot::bottom, -1, std::nullopt, std::nullopt, 0, 20},
        {Pivot::bottom, Pivot::left, -1, std::nullopt, std::nullopt, std::nullopt, 0},
    };
    const engine::Vector3 anchor{400, 900, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pivots " << static_cast<int>(c.x) << ", " << static_cast<int>(c.y));
        // A known starting state, so that "unchanged" can be seen.
        bubble->textContent->SetAlignment(TextAnchor::LowerLeft);
        bubble->textFitter->SetAlignment(TextAnchor::LowerLeft);
        Fitter()->SetPivot({0.25f, 0.75f});
        PopupMiniRequest request = Request(3, true, anchor);
        request.x = c.x;
        request.y = c.y;
        // The bubble is shown again without being hidden in between, so each show must also switch
        // off the arrow of the row before it.
        popups->ShowPopupMini(request);
        EXPECT_EQ(ActiveArrow(), c.arrow);
        EXPECT_EQ(bubble->textContent->alignment(), c.alignment.value_or(TextAnchor::LowerLeft));
        EXPECT_EQ(bubble->textFitter->alignment(), c.alignment.value_or(TextAnchor::LowerLeft));
        EXPECT_FLOAT_EQ(Fitter()->pivot().x, c.pivotX.value_or(0.25f));
        EXPECT_FLOAT_EQ(Fitter()->pivot().y, c.pivotY.value_or(0.75f));
        EXPECT_FLOAT_EQ(bubble->transform()->position().x, anchor.x) << "never a horizontal offset";
        EXPECT_FLOAT_EQ(bubble->transform()->position().y, anchor.y + c.dy);
    }
}

TEST_F(MenuTooltipTest, TheArrowTakesTheBorderColourWithATitleOrBorderElseTheDefault) {
    bubble->defaultColor = engine::Color::green;
    struct Case {
        std::string title;
        bool border;
        engine::Color expected;
    };
    // The plain case comes after the other two, so it also checks that a show undoes the title,
    // border and arrow colour of the one before.
    const Case cases[] = {
        {"Title", false, bubble->borderColor},
        {"", true, bubble->borderColor},
        {"", false, engine::Color::green},
    };
    for (const Case& c : cases) {
        PopupMiniRequest request = Request(3, true);
        request.x = Pivot::left;
        request.y = Pivot::up;
        request.titleStr = c.title;
        request.border = c.border;
        popups->ShowPopupMini(request);
        ASSERT_EQ(ActiveArrow(), 0);
        EXPECT_EQ(bubble->arrows[0]->GetComponent<engine::Image>()->color(), c.expected) << c.title << c.border;
        EXPECT_EQ(bubble->border->enabled(), c.border);
        EXPECT_EQ(bubble->titleFitter->gameObject()->activeSelf(), !c.title.empty());
        if (!c.title.empty()) {
            EXPECT_EQ(bubble->textTitle->text(), c.title);
        }
    }
}

TEST_F(MenuTooltipTest, ABubbleOverTheRightEdgeMovesLeftOnceByTheOverflowPlusTheMargin) {
    PopupMiniRequest request = Request(3, true, {900, 960, 0});
    request.x = Pivot::left;
    request.y = Pivot::up;
    request.fitInScreen = true;
    // This show only measures where the corner lands. With the corner at 1000 and a width of 1080,
    // for example, the centre would move by 1080 + 30.25 - 1000 = 110.25. No frame may run before
    // the second show, as the fitting happens in the frame and could move the bubble.
    popups->ShowPopupMini(request);
    const float width = static_cast<float>(engine::Screen::width());
    // Put the corner element 30 pixels (and a little) beyond the right edge.
    request.center->x += width + 30.25f - CornerBottomRight().x;
    popups->ShowPopupMini(request);
    ASSERT_NEAR(CornerBottomRight().x, width + 30.25f, 0.01f);
    const float before = bubble->transform()->position().x;
    Frames(1);
    // The move of 50 is 30 whole pixels of overflow plus a margin of 20; the quarter pixel is
    // dropped, since 50.25 would miss the tolerance.
    EXPECT_NEAR(bubble->transform()->position().x, before - 50, 0.01f);
    EXPECT_FALSE(bubble->repositionInScreen);
    Frames(3);
    EXPECT_NEAR(bubble->transform()->position().x, before - 50, 0.01f) << "one correction per show";
}

TEST_F(MenuTooltipTest, ABubbleThatFitsKeepsChecking) {
    PopupMiniRequest request = Request(3, true);
    request.fitInScreen = true;
    popups->ShowPopupMini(request);
    const float before = bubble->transform()->position().x;
    Frames(10);
    EXPECT_TRUE(bubble->repositionInScreen);
    EXPECT_FLOAT_EQ(bubble->transform()->position().x, before);
}

TEST_F(MenuTooltipTest, ABubbleWithoutItsCornerElementIsNotFittedAndSaysSoOnce) {
    auto* rect = engine::RectTransform::Create("BareBubble", Find("Popups")->transform());
    rect->gameObject()->SetActive(false);
    // With this single Image the bubble has too few graphics to reach kCornerGraphic, so the
    // fitting has nothing to measure.
    engine::RectTransform::Create("body", rect)->gameObject()->AddComponent<engine::Image>();
    auto* bare = rect->gameObject()->AddComponent<UIPopupMini>();
    popups->popupMini = bare;
    PopupMiniRequest request = Request(3, true, {-500, 960, 0});
    request.fitInScreen = true;
    popups->ShowPopupMini(request);
    Frames(5);
    EXPECT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Contains("no corner element"));
    EXPECT_FLOAT_EQ(bare->transform()->position().x, -500);
    EXPECT_TRUE(bare->gameObject()->activeSelf());
}

TEST_F(MenuTooltipTest, ASecondShowWhileFadingRestoresTheColoursAndRestartsTheTimer) {
    popups->ShowPopupMini(Request(1, true));
    // One second of display plus 0.25 s puts the bubble half-way through its fade of 0.5 s, well
    // below the alpha of 0.9 checked next.
    Seconds(1.25f);
    ASSERT_TRUE(bubble->fadeOut);
    ASSERT_LT(bubble->bgContent->color().a, 0.9f);
    popups->ShowPopupMini(Request(1, true));
    EXPECT_FALSE(bubble->fadeOut);
    EXPECT_EQ(bubble->timer, 0);
    for (size_t i = 0; i < bubble->graphics.size(); ++i)
        EXPECT_EQ(bubble->graphics[i]->color(), bubble->colors[i]) << bubble->graphics[i]->gameObject()->name();
    Frames(64);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(bubble->fadeOut);
}

TEST_F(MenuTooltipTest, EachBubbleKeepsItsOwnTimer) {
    engine::GameObject* other = engine::Instantiate(kPopupMiniTemplate, Find("Popups")->transform());
    auto* second = other->GetComponent<UIPopupMini>();
    popups->ShowPopupMini(Request(1, false));
    Seconds(0.75f);
    // Shown directly, because the manager's popupMini is the first bubble. At the checks the first
    // is 0.75 + 0.5 = 1.25 s old, past its limit of 1 s, and the second only 0.5 s.
    second->Show(Request(1, false));
    Seconds(0.5f);
    EXPECT_FALSE(Shown()) << "the other show did not restart this one";
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(MenuTooltipTest, ATooltipShowsAfterItsDelayOverItsObjectAndADisableCancelsIt) {
    auto* rect = engine::RectTransform::Create("Hint", Root()->transform());
    rect->SetAnchoredPosition({120, -300});
    rect->gameObject()->SetActive(false);
    auto* tooltip = rect->gameObject()->AddComponent<drennvale::UITooltip>();
    tooltip->delay = 0.5f;
    tooltip->text = "Tap to upgrade";
    engine::Time::SetTimeScale(1);  // the delay is game time

    rect->gameObject()->SetActive(true);
    Seconds(0.25f);
    rect->gameObject()->SetActive(false);
    // Well past the delay, yet within the 3 s a bubble stays, so a tooltip that was not cancelled
    // would be seen here.
    Seconds(1);
    EXPECT_FALSE(Shown()) << "cancelled by the disable";

    rect->gameObject()->SetActive(true);
    // Still short of the full delay, which shows that the 0.25 s from before the disable does not
    // count: 0.25 + 0.45 would be past 0.5.
    Seconds(0.45f);
    EXPECT_FALSE(Shown());
    Seconds(0.1f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(bubble->textContent->text(), "Tap to upgrade");
    EXPECT_FALSE(bubble->titleFitter->gameObject()->activeSelf());
    EXPECT_FALSE(bubble->border->enabled());
    EXPECT_EQ(ActiveArrow(), -1) << "centre and middle";
    EXPECT_FLOAT_EQ(bubble->transform()->position().x, rect->position().x);
    EXPECT_FLOAT_EQ(bubble->transform()->position().y, rect->position().y);
    EXPECT_FLOAT_EQ(bubble->maxTime, 3);
    EXPECT_TRUE(bubble->canFade);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace content
