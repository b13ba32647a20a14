/*
 * Opens the tutorial, area progress and reached stage popups in a loaded stage scene and steps
 * frames to check their layout, timing and closing rules. Tests put their input into process-wide
 * tables such as GameResult, GameProgress and TitleData before ShowPopup, then read the widgets
 * back. Most start with ReturningRun, which gets past the tutorials and sets the popup manager.
 * Popups can stop game time, so durations are measured on the real-time clock. Parameterised
 * suites hold the worked numbers for drags, map scales, level fills, taps and closing delays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StageSupport.h"
#include "engine/input/InputScript.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/AssetManager.h"
#include "game/data/StageData.h"
#include "game/data/TitleData.h"
#include "game/stage/UIAreaPath.h"
#include "game/stage/UIPopupAreaProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/UIPopupReachedStage.h"
#include "game/stage/UIPopupTutorialDrag.h"
#include "game/stage/UIPopupTutorialFire.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIHUD.h"
#include "game/ui/UILootItem.h"

namespace content {
namespace {

using drennvale::GameProgress;
using drennvale::GameResult;
using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::TitleData;
using engine::Vector3;
namespace PrefKeys = drennvale::PrefKeys;
using drennvale::PrefsWrapper;

// Shared base for the popup tests. It adds a started run, a hand-made chapter and widget lookups
// to the stage fixture.
class ResultPopupsTest : public StageRunFixture {
protected:
    // These statics outlive the scene, so a value left here would leak into the next test in the
    // same process. They are cleared before the base class takes down the rest.
    void TearDown() override {
        TitleData::Reset();
        GameResult::currentXp = GameResult::newXp = 0;
        GameResult::currentStage = GameResult::newStage = 0;
        GameResult::currentChapter = GameResult::newChapter = 0;
        drennvale::UIPopupTutorialDrag::active = false;
        drennvale::UIPopupTutorialFire::active = false;
        StageRunFixture::TearDown();
    }
    // Both tutorial keys must be stored before the scene loads, otherwise the drag step would open
    // about a second later and cover the popup under test. The two frames let the started run
    // settle before the manager is fetched.
    void ReturningRun() {
        LoadedProfile();
        PrefsWrapper::SetInt(PrefKeys::tutorial, 1);
        PrefsWrapper::SetInt(PrefKeys::tutorialDrag, 1);
        LoadStageScene();
        stages->OnStartGame(false);
        Frames(2);
        popups = drennvale::UIPopupManagerGame::Instance();
    }
    template <class T>
    static T* Find() {
        return engine::Engine::Current().FindObjectOfType<T>(true);
    }
    // Chapter 0 made of stages starting at these points.
    static void Chapter(const std::vector<Vector3>& starts) {
        drennvale::AssetManager::ChapterStages chapter;
        for (const Vector3& start : starts) {
            auto stage = std::make_shared<drennvale::StageData>();
            stage->playerData.pos = start;
            chapter.push_back({stage});
        }
        // Replaces chapter 0 as a whole. Callers do this before ShowPopup, so that the map is
        // built from these starts.
        drennvale::AssetManager::Instance()->stages[0] = chapter;
    }
    // The anchored position is in UI pixels relative to the anchor, not in world units, and so can
    // be compared with the map arithmetic in the tests.
    static Vector3 At(const engine::Component* widget) {
        return engine::RectTransform::Of(widget->gameObject())->anchoredPosition3D();
    }

    // Null until ReturningRun or the test itself sets it, which has to happen after the scene is
    // loaded.
    drennvale::UIPopupManagerGame* popups = nullptr;
};

// ---- Tutorials

struct DragCase {
    const char* name;
    std::vector<engine::Vector2> drags;
    // Expected sum of the moves on both axes. It is compared only when the step stays open.
    float total;
    bool completed;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTutorialTest : public ResultPopupsTest, public ::testing::WithParamInterface<DragCase> {};

// Feeds drag events straight to the popup's trigger and checks that finishing the step changes
// everything together: the popup closes, the key is stored, the fire step opens and the HUD
// returns. Short of the needed travel, none of this may happen.
TEST_P(DragTutorialTest, TheFingerTravelCompletesTheStep) {
    const DragCase& c = GetParam();
    LoadStageScene();  // no "tutorialDrag" stored: the step opens 1 s after the stage load
    popups = drennvale::UIPopupManagerGame::Instance();
    ASSERT_TRUE(Until([&] { return popups->IsShowing(PopupType::TutorialDrag); }, 64 * 2));
    EXPECT_TRUE(drennvale::UIPopupTutorialDrag::active);
    EXPECT_FALSE(drennvale::UIHUD::Instance()->gameObject()->activeSelf());
    auto* drag = Find<drennvale::UIPopupTutorialDrag>();
    auto* trigger = drag->GetComponent<engine::EventTrigger>();
    // Travel is the sum of absolute x and y moves. 600 + 400 = 1000 is enough, while 300 + 400 =
    // 700 (not the diagonal length of 500) and 300 + 400 + 200 = 900 are not.
    for (const engine::Vector2& delta : c.drags) {
        engine::PointerEventData data;
        data.delta = delta;
        trigger->OnDrag(data);
    }
    EXPECT_EQ(popups->IsShowing(PopupType::TutorialDrag), !c.completed);
    EXPECT_EQ(PrefsWrapper::HasKey(PrefKeys::tutorialDrag), c.completed);
    EXPECT_EQ(popups->IsShowing(PopupType::TutorialFire), c.completed);
    EXPECT_EQ(drennvale::UIHUD::Instance()->gameObject()->activeSelf(), c.completed);
    EXPECT_EQ(drennvale::UIPopupTutorialDrag::active, !c.completed);
    if (!c.completed) {
        EXPECT_FLOAT_EQ(drag->dragTotal(), c.total);
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTutorialTest,
                         ::testing::Values(DragCase{"ExactlyTheNeedAtTheSecondDrag", {{600, 0}, {0, 400}}, 1000, true},
                                           DragCase{"DiagonalCountsBothAxes", {{300, 400}}, 700, false},
                                           DragCase{"NegativeMovesCountToo", {{-300, -400}, {-200, 0}}, 900, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup borrows the real fire button by making it its own child, so parent and local position
// are noted first and must both be restored afterwards.
TEST_F(ResultPopupsTest, TheFireStepLiftsTheFireButtonAndReturnsItAfterTheShot) {
    ReturningRun();
    engine::Transform* button = drennvale::GUIFireBtn::Instance()->transform();
    engine::Transform* hud = button->parent();
    const Vector3 local = button->localPosition();
    auto* fire = popups->ShowPopup(PopupType::TutorialFire);
    ASSERT_NE(fire, nullptr);
    // The button moves within ShowPopup itself, before another frame runs.
    EXPECT_EQ(button->parent(), fire->transform());
    Frames(1);
    EXPECT_TRUE(drennvale::UIPopupTutorialFire::active);
    // Stands in for a real shot. The popup notices the flag on the next frame, closes, gives the
    // button back and stores its key.
    drennvale::UIPopupTutorialFire::Instance()->hasFired = true;
    Frames(1);
    EXPECT_FALSE(popups->IsShowing(PopupType::TutorialFire));
    EXPECT_EQ(button->parent(), hud);
    EXPECT_EQ(button->localPosition(), local);
    EXPECT_FALSE(drennvale::UIPopupTutorialFire::active);
    EXPECT_EQ(PrefsWrapper::GetInt(PrefKeys::tutorialFire), 1);
}

// Here no shot is fired, so the button has to be returned by the hiding itself. If it stayed a
// child of the hidden popup, the player would have no fire button, which the activeInHierarchy
// check would show.
TEST_F(ResultPopupsTest, TheFireButtonReturnsWhenTheFireStepIsHiddenByForce) {
    ReturningRun();
    engine::Transform* button = drennvale::GUIFireBtn::Instance()->transform();
    engine::Transform* hud = button->parent();
    popups->ShowPopup(PopupType::TutorialFire);
    Frames(1);
    popups->HideAllPopups();
    EXPECT_EQ(button->parent(), hud);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    EXPECT_FALSE(drennvale::UIPopupTutorialFire::active);
}

// ---- Area progress

struct SpreadCase {
    const char* name;
    std::vector<Vector3> starts;
    // Half the height of the top view, in world units.
    float size;
    Vector3 centre;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class AreaSpreadTest : public ResultPopupsTest, public ::testing::WithParamInterface<SpreadCase> {};

// The shipped top view is 1000 px square and its allowed area 800 px square.
TEST_P(AreaSpreadTest, TheTopViewFitsTheStagesIntoTheAllowedArea) {
    // The larger of the x and z spreads decides the scale. A spread of 40 has a half of 20, and 20
    // * 1000 / 800 = 25. With no spread at all the half counts as 1, giving 1.25 rather than a
    // zero-sized view. The centre is the middle of the bounds, so {0, 0, 0} and {40, 0, 10} give
    // {20, 0, 5}.
    const SpreadCase& c = GetParam();
    ReturningRun();
    Chapter(c.starts);
    GameResult::newStage = 1;
    popups->ShowPopup(PopupType::AreaProgress);
    auto* path = Find<drennvale::UIAreaPath>();
    EXPECT_FLOAT_EQ(path->orthographicSize(), c.size);
    EXPECT_EQ(path->centre(), c.centre);
    EXPECT_FALSE(path->IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(Spreads, AreaSpreadTest,
                         ::testing::Values(SpreadCase{"WiderThanDeep", {{0, 0, 0}, {40, 0, 10}}, 25, {20, 0, 5}},
                                           SpreadCase{"DeeperThanWide", {{0, 0, 0}, {10, 0, 40}}, 25, {5, 0, 20}},
                                           SpreadCase{"OneStage", {{5, 0, 5}}, 1.25f, {5, 0, 5}},
                                           SpreadCase{
                                               "AllOnOneSpot", {{2, 1, 2}, {2, 1, 2}, {2, 1, 2}}, 1.25f, {2, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPopupsTest, PointsAndLinesArePlacedFromTheTopViewAndGrowToTheChapter) {
    ReturningRun();
    Chapter({{0, 0, 0}, {40, 0, 10}, {40, 0, 30}});
    GameResult::newStage = 1;
    popups->ShowPopup(PopupType::AreaProgress);
    auto* path = Find<drennvale::UIAreaPath>();
    // The lists must match the chapter's length: one point for each stage and one line for each
    // gap between neighbours.
    ASSERT_EQ(path->stagePoints.size(), 3u);
    ASSERT_EQ(path->stageLines.size(), 2u);
    // dx 40, dz 30 in a square: the width decides, 25 world units a half view; 20 px per unit.
    const Vector3 p0 = At(path->stagePoints[0].get());
    const Vector3 p1 = At(path->stagePoints[1].get());
    // The view centre is x 20, z 15. Point 0 lies 20 units left and 15 below it, so at 20 px per
    // unit it lands at (-400, -300). Point 1 is 20 right and 5 below, hence (400, -100).
    EXPECT_NEAR(p0.x, -400, 1e-3);
    EXPECT_NEAR(p0.y, -300, 1e-3);
    EXPECT_NEAR(p1.x, 400, 1e-3);
    EXPECT_NEAR(p1.y, -100, 1e-3);
    // Stage 2 lies beyond newStage 1, so its point is hidden, but it is still placed because the
    // boss marker takes the position of the last point.
    EXPECT_FALSE(path->stagePoints[2]->gameObject()->activeSelf());
    EXPECT_EQ(At(path->boss.get()), At(path->stagePoints[2].get()));
    auto* line = engine::RectTransform::Of(path->stageLines[0]->gameObject());
    // A line is centred between its two points, stretched to their distance and turned to their
    // slope. From (-400, -300) to (400, -100) the middle is (0, -200), the length about 824.6 px
    // and the angle about 14 degrees.
    EXPECT_NEAR(line->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(line->anchoredPosition().y, -200, 1e-3);
    EXPECT_NEAR(line->sizeDelta().x, std::sqrt(800.0f * 800.0f + 200.0f * 200.0f), 1e-2);
    EXPECT_EQ(line->sizeDelta().y, 2);
    EXPECT_NEAR(line->transform()->localEulerAngles().z, std::atan2(200.0f, 800.0f) * 180 / 3.1415927f, 1e-3);
    EXPECT_EQ(At(path->player.get()), p0);
}

// Six stages in a row with newStage 4 give a walk of three sections, from point 0 to point 3. The
// time scale is 0 while the popup is open, so the walk has to run on real time or it would never
// end.
TEST_F(ResultPopupsTest, TheWalkRunsOnRealTimeAndClosingWaitsForItThenTheReachedStageFollows) {
    ReturningRun();
    Chapter({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}});
    GameResult::newStage = 4;
    GameProgress::saving = true;
    auto* area = static_cast<drennvale::UIPopupAreaProgress*>(popups->ShowPopup(PopupType::AreaProgress));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(area->reachedStage->text(), "STAGE: 4");
    auto* path = area->path.get();
    EXPECT_TRUE(path->IsAnimating());
    EXPECT_FALSE(area->CanClose());
    // A click during the walk must be ignored, so the popup is still showing afterwards.
    area->OnClickClose();
    EXPECT_TRUE(popups->IsShowing(PopupType::AreaProgress));

    const float start = engine::Time::realtimeSinceStartup();
    // Each section takes 0.3 s and may end up to two frames late, so for k = 3 the walk lies
    // between 0.9 s and 0.9 s plus six frames. At the end of each section the player marker stands
    // exactly on that section's point.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(Until([&] { return path->lerpSectionId() >= k; }, 64));
        const float walked = engine::Time::realtimeSinceStartup() - start;
        EXPECT_GE(walked, k * 0.3f);
        EXPECT_LE(walked, k * (0.3f + 2 * kDt));
        EXPECT_EQ(At(path->player.get()), At(path->stagePoints[static_cast<size_t>(k)].get()));
    }
    Frames(2);
    EXPECT_FALSE(path->IsAnimating());
    EXPECT_EQ(path->lerpSectionId(), 3);
    // Points and lines already passed turn yellow. Point 3, where the walk ends, stays white.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(path->stagePoints[static_cast<size_t>(k)]->img->color(), engine::Color::yellow);
        EXPECT_EQ(path->stageLines[static_cast<size_t>(k)]->img->color(), engine::Color::yellow);
    }
    EXPECT_EQ(path->stagePoints[3]->img->color(), engine::Color::white);
    EXPECT_TRUE(area->tapToClose->activeSelf());
    // With the walk over, the same click now closes the popup and opens the reached stage. Game
    // time stays stopped across the change.
    area->OnClickClose();
    EXPECT_FALSE(popups->IsShowing(PopupType::AreaProgress));
    EXPECT_TRUE(popups->IsShowing(PopupType::ReachedStage));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// With newStage 1 the walk would end at point 0, where the marker already stands, so closing is
// offered after one frame.
TEST_F(ResultPopupsTest, NoWalkBelowTwoStages) {
    ReturningRun();
    Chapter({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    GameResult::newStage = 1;
    auto* area = static_cast<drennvale::UIPopupAreaProgress*>(popups->ShowPopup(PopupType::AreaProgress));
    Frames(1);
    EXPECT_FALSE(area->path->IsAnimating());
    EXPECT_TRUE(area->tapToClose->activeSelf());
    EXPECT_EQ(At(area->path->player.get()), At(area->path->stagePoints[0].get()));
}

// ---- Reached stage

struct FillCase {
    const char* name;
    // Total XP at which each level starts, in rising order. The level shown is the number of
    // entries not above the XP.
    std::vector<std::int64_t> table;
    std::int64_t before, after;
    // Share of the way from the current level's threshold to the next one, 0 to 1.
    float startFill, endFill;
    std::string levelShown;
    bool levelup;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class LevelFillTest : public ResultPopupsTest, public ::testing::WithParamInterface<FillCase> {};

// The fill is measured within the current level. For 190 to 450 it starts at (190 - 100) / 100 =
// 0.9 in level 2 and ends at (450 - 400) / 400 = 0.125 in level 4. Past the last threshold there
// is no next level, so the bar stays full. With two thresholds of 100, an XP of 100 already counts
// as level 3 with an empty bar.
TEST_P(LevelFillTest, TheBarFillsFromTheRunsStartToItsEnd) {
    const FillCase& c = GetParam();
    ReturningRun();
    TitleData::levelTable = c.table;
    TitleData::progressRewards.level = {10, 20, 30, 40, 50};
    GameResult::currentXp = c.before;
    GameResult::newXp = c.after;
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->playerLevelFill->fillAmount(), c.startFill);
    int levelups = 0;
    bool wasShown = false;
    ASSERT_TRUE(Until(
        [&] {
            const bool shown = popup->levelupScreen->shown();
            // Counts the changes from hidden to shown, not the frames on screen. Gaining two
            // levels at once must still show the level-up screen just once.
            if (shown && !wasShown) ++levelups;
            wasShown = shown;
            return popup->closeAllowed();
        },
        64 * 10));
    EXPECT_NEAR(popup->playerLevelFill->fillAmount(), c.endFill, 1e-5);
    EXPECT_EQ(popup->playerLevel->text(), c.levelShown);
    EXPECT_EQ(levelups, c.levelup ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFillTest,
    ::testing::Values(FillCase{"WithinALevel", {0, 100, 200}, 150, 180, 0.5f, 0.8f, "2", false},
                      FillCase{"TwoLevelsAtOnce", {0, 100, 200, 400, 800}, 190, 450, 0.9f, 0.125f, "4", true},
                      FillCase{"AtTheLastLevel", {0, 100, 200}, 250, 300, 1, 1, "3", false},
                      FillCase{"EqualThresholds", {0, 100, 100, 200}, 100, 150, 0, 0.5f, "3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// 450 XP reaches level 4, whose reward is the fourth entry, 25. The reward list is therefore
// indexed by level minus one.
TEST_F(ResultPopupsTest, TheLevelUpScreenShowsTheLevelAndItsReward) {
    ReturningRun();
    TitleData::levelTable = {0, 100, 200, 400, 800};
    TitleData::progressRewards.level = {5, 10, 15, 25};
    GameResult::currentXp = 190;
    GameResult::newXp = 450;
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    ASSERT_TRUE(Until([&] { return popup->levelupScreen->shown(); }, 64 * 2));
    EXPECT_EQ(popup->levelupScreen->titleText->text(), "REACHED LV. 4!");
    EXPECT_EQ(popup->levelupScreen->levelText->text(), "4");
    EXPECT_EQ(popup->levelupScreen->currencyText->text(), "+25");
    // A level past the reward list reads no reward instead of past the list's end.
    TitleData::progressRewards.level = {5};
    // The capture has to exist before Show is called, or the logged error would be missed.
    engine::LogCapture log;
    popup->levelupScreen->Show(3);
    EXPECT_EQ(popup->levelupScreen->currencyText->text(), "+0");
    EXPECT_TRUE(log.ContainsError("no level reward"));
}

struct DoubleTapCase {
    const char* name;
    // Frames stepped between the first and the second tap.
    int framesApart;
    bool hidden;
};

void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.name; }

class LevelupTapTest : public ResultPopupsTest, public ::testing::WithParamInterface<DoubleTapCase> {};

// Pins the double tap window from both sides: 19 frames (about 0.30 s) hide the screen and 38
// frames (about 0.59 s) do not.
TEST_P(LevelupTapTest, TwoQuickTapsHideTheLevelUpScreen) {
    const DoubleTapCase& c = GetParam();
    ReturningRun();
    TitleData::levelTable = {0, 100, 200, 400, 800};
    TitleData::progressRewards.level = {5, 10, 15, 25};
    GameResult::currentXp = 190;
    GameResult::newXp = 450;
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    ASSERT_TRUE(Until([&] { return popup->levelupScreen->shown(); }, 64 * 2));
    // Press and release are sent with no frame between them, so each tap is as short as possible
    // and only the gap between taps varies.
    const auto tap = [] {
        engine::InputScript::MouseDown(0);
        engine::InputScript::MouseUp(0);
    };
    tap();
    Frames(c.framesApart);
    tap();
    Frames(2);
    EXPECT_EQ(!popup->levelupScreen->shown(), c.hidden);
}

// At 64 frames a second: about 0.3 s and 0.6 s.
INSTANTIATE_TEST_SUITE_P(Taps, LevelupTapTest,
                         ::testing::Values(DoubleTapCase{"ThreeTenthsApart", 19, true},
                                           DoubleTapCase{"SixTenthsApart", 38, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    float answerAfter;  // s after the fill ended; below 0: never
    // Seconds from the end of the fill until closing must be allowed.
    float closableAfter;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CloseGateTest : public ResultPopupsTest, public ::testing::WithParamInterface<AnswerCase> {};

// While GameProgress::saving is set, the popup refuses to close, but for ten seconds at most, so a
// lost answer cannot hold the player there.
TEST_P(CloseGateTest, ClosingWaitsForTheGameOverAnswerAtMostTenSeconds) {
    const AnswerCase& c = GetParam();
    ReturningRun();
    TitleData::levelTable = {0, 100, 200};
    GameResult::currentXp = 150;
    GameResult::newXp = 180;
    GameProgress::saving = true;
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    // The fill takes half a second.
    Frames(34);
    const float filled = engine::Time::realtimeSinceStartup();
    EXPECT_FALSE(popup->closeAllowed());
    popup->OnClickClose();
    EXPECT_TRUE(popups->IsShowing(PopupType::ReachedStage));
    const bool opened = Until(
        [&] {
            // The answer is given from inside the polled condition, on the first check after
            // answerAfter has passed. A negative value leaves saving set, so that case has to end
            // through the ten second limit.
            if (c.answerAfter >= 0 && engine::Time::realtimeSinceStartup() - filled >= c.answerAfter)
                GameProgress::saving = false;
            return popup->closeAllowed();
        },
        64 * 12);
    ASSERT_TRUE(opened);
    // Four frames of slack cover the gap between the real end of the fill and the moment noted
    // above, as well as the polling step.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - filled, c.closableAfter, 4 * kDt);
    EXPECT_TRUE(popup->tapToClose->activeSelf());
    popup->OnClickClose();
    EXPECT_FALSE(popups->IsShowing(PopupType::ReachedStage));
    // Closing by click ends the run: no saved game may remain to be resumed, and game time runs
    // again.
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseGateTest,
                         ::testing::Values(AnswerCase{"AnswerAfterThreeSeconds", 3, 3}, AnswerCase{"NoAnswer", -1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPopupsTest, TheRewardsShowTheRunsGainsAndHideTheRest) {
    ReturningRun();
    GameProgress::SC = 1250;
    GameProgress::HC = 0;
    GameProgress::BP = {1, 0, 0, 0, 2};
    GameProgress::collectedItems = {"weapon_ump45"};
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    const auto& slots = popup->lootItems;
    ASSERT_EQ(slots.size(), 8u);
    // Slot 0 shows SC, slot 1 HC, slots 2 to 6 the five BP entries and slot 7 the collected item.
    // HC and the three middle BP entries are zero, so their slots are hidden.
    const std::vector<bool> shown = {true, false, true, false, false, false, true, true};
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->gameObject()->activeSelf(), shown[i]) << i;
    EXPECT_EQ(slots[0]->amount->text(), "x1,250");
    EXPECT_EQ(slots[2]->icon->sprite().name, "icon_bp_weapon");
    EXPECT_EQ(slots[6]->amount->text(), "x2");
    // An item is a single piece, so its slot is shown without an amount.
    EXPECT_EQ(slots[7]->amount->text(), "");
    const std::string line = popup->beatPlayers->text();
    ASSERT_EQ(line.rfind("You beat\n<color=yellow>", 0), 0u);
    // The number directly follows the colour tag, and stoi stops at the percent sign. The exact
    // share is not fixed by the test, so just its range of 1 to 50 is checked.
    const int n = std::stoi(line.substr(std::string("You beat\n<color=yellow>").size()));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 50);
    EXPECT_NE(line.find("%</color> of players!"), std::string::npos);
    EXPECT_EQ(popup->chapter->text(), "Chapter I");
}

TEST_F(ResultPopupsTest, ARunWithoutGainsHidesEverySlot) {
    ReturningRun();
    auto* popup = static_cast<drennvale::UIPopupReachedStage*>(popups->ShowPopup(PopupType::ReachedStage));
    for (const auto& slot : popup->lootItems) EXPECT_FALSE(slot->gameObject()->activeSelf());
}

// Skips ReturningRun, so no loaded profile is set up and there is no answer to wait for. The popup
// can be closed as soon as it shows.
TEST_F(ResultPopupsTest, OfflineThePopupClosesAtOnceAndTheRunStartsAgain) {
    LoadStageScene();
    popups = drennvale::UIPopupManagerGame::Instance();
    // Starts from a stage other than 0, so that the return to stage 0 after closing proves a
    // restart.
    stages->currentStage = 1;
    game->player->Die();
    ASSERT_TRUE(Until([&] { return popups->IsShowing(PopupType::ReachedStage); }, 64 * 3));
    auto* popup = Find<drennvale::UIPopupReachedStage>();
    EXPECT_TRUE(popup->closeAllowed());
    popup->OnClickClose();
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::ReachedStage));
    EXPECT_EQ(stages->currentStage, 0);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 1);
    EXPECT_FALSE(game->player->IsDead());
}

// Only the player's click may leave the run. Hiding the popup from code must keep the run going
// and let game time continue.
TEST_F(ResultPopupsTest, HidingTheReachedStagePopupDoesNotLeaveTheRun) {
    ReturningRun();
    popups->ShowPopup(PopupType::ReachedStage);
    popups->HideAllPopups();
    EXPECT_TRUE(drennvale::Utils::InGame());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace content
