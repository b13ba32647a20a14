/*
 * Builds the stage's HUD canvas from its template beside bare manager objects and checks the
 * widgets on it from outside. The fixture creates the managers first, then instantiates the canvas
 * and steps one frame, so that a test begins with widgets that have woken. The tests change the
 * managers' public state, call the widgets or send pointer events, step the engine where a widget
 * refreshes by frame, and read back texts, sprites, active flags and the audio log. Widgets are
 * reached through their static Instance, so the fixture's canvas has to be there first.
 */
#include <gtest/gtest.h>

#include "content/scenes/StageCanvas.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/GUICrosshair.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIHitIndicator.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/GUIRocketLock.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UIHUD.h"
#include "game/stage/hud/UIHazardPool.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UILifeBarPool.h"
#include "game/stage/hud/UIPerfect.h"
#include "game/stage/hud/UIRemainingEnemies.h"
#include "game/stage/hud/UISignCover.h"
#include "game/stage/hud/UISignCoverTurn.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UIStageCounter.h"
#include "game/stage/hud/UITokensCollected.h"
#include "game/stage/hud/UIWeapon.h"

namespace drennvale {
namespace {

using engine::GameObject;
constexpr float kDt = 0.02f;

class StageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EventSystem::current().SetRoutesInput(false);
        GameObject* sounds = GameObject::Create("Sounds");
        sounds->AddComponent<engine::AudioSource>();
        sounds->AddComponent<SoundFxManager>();
        game = GameObject::Create("Game")->AddComponent<Game>();
        stages = GameObject::Create("StageManager")->AddComponent<StageManager>();
        popups = GameObject::Create("Popups")->AddComponent<UIPopupManagerGame>();
        // The template has to be registered before it can be instantiated by the next line.
        content::RegisterStageCanvasTemplate();
        canvas = engine::Instantiate(content::kStageCanvasTemplate);
        // One step lets the new widgets wake and the self-hiding ones hide. The log is cleared
        // after it, so that the sounds a test counts all come from what the test does.
        engine.Step(kDt);
        engine::AudioLog::Clear();
    }

    // Declared ahead of the recording and the pointers, so it is built before them and destroyed
    // after them. The pointers below are plain references into its world; the fixture never
    // deletes them.
    engine::Engine engine;
    engine::AudioLog::Recording recording;
    Game* game = nullptr;
    StageManager* stages = nullptr;
    UIPopupManagerGame* popups = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(StageCanvasTest, EveryWidgetIsReachableAndTheSelfHidingOnesStartHidden) {
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(UIHUD::Instance(), nullptr);
    ASSERT_NE(GUICrosshair::Instance(), nullptr);
    ASSERT_NE(GUIFireBtn::Instance(), nullptr);
    ASSERT_NE(UIWeapon::Instance(), nullptr);
    EXPECT_FALSE(GUIHitIndicator::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(GUIReloadIndicator::Instance()->IsShowing());
    EXPECT_FALSE(GUIReloadCTA::Instance()->IsShowing());
    EXPECT_FALSE(GUIRocketLock::Instance()->IsShowing());
    EXPECT_FALSE(UIStageClear::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(UIPerfect::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(UISignCover::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(UISignCoverTurn::Instance()->gameObject()->activeSelf());
    // Nothing has taken an item from the pools yet, so the unassigned items are the whole pool and
    // must match the canvas constants.
    EXPECT_EQ(UIHazardPool::Instance()->unassignedItems.size(),
              static_cast<size_t>(content::stage_canvas::kHazardMarkers));
    EXPECT_EQ(UILifeBarPool::Instance()->unassignedItems.size(), static_cast<size_t>(content::stage_canvas::kLifeBars));
    EXPECT_EQ(UIDamageTextPool::Instance()->unassignedItems.size(),
              static_cast<size_t>(content::stage_canvas::kDamageTexts));
    // Fatal when missing, because the next line dereferences it.
    ASSERT_TRUE(game->playerLifebar);
    EXPECT_TRUE(game->playerLifebar->isStatic);
    EXPECT_TRUE(game->playerHPText);

    // The first show after waking is not swallowed.
    GUIReloadCTA::Instance()->Show();
    EXPECT_TRUE(GUIReloadCTA::Instance()->IsShowing());
    EXPECT_EQ(engine::AudioLog::Count("VO_Reload"), 1);
}

TEST_F(StageCanvasTest, TheCountersShowTheStageTheEnemiesLeftAndTheTokens) {
    EXPECT_EQ(UIStageCounter::Instance()->stageText->text(), "Stage 1");
    // The stage index counts from zero and the text from one, so index 2 reads "Stage 3". The step
    // is needed because the counter picks the change up during a frame, while the enemy and token
    // counters below change on a direct call.
    stages->currentStage = 2;
    engine.Step(kDt);
    EXPECT_EQ(UIStageCounter::Instance()->stageText->text(), "Stage 3");

    game->EnemyCount = 7;
    UIRemainingEnemies::Instance()->UpdateCount();
    EXPECT_EQ(UIRemainingEnemies::Instance()->text->text(), "7");

    UITokensCollected* tokens = UITokensCollected::Instance();
    EXPECT_EQ(tokens->tokensText->text(), "0");
    tokens->SetTokensCollected(135);
    EXPECT_EQ(tokens->tokensCollected(), 135);
    EXPECT_EQ(tokens->tokensText->text(), "135");
    tokens->Toggle(false);
    EXPECT_FALSE(tokens->gameObject()->activeSelf());
}

TEST_F(StageCanvasTest, AStageClearedWithoutAHitShowsThePerfectBannerAtTheBannersEvent) {
    UIStageClear* banner = UIStageClear::Instance();
    UIPerfect* perfect = UIPerfect::Instance();
    game->hitsCount = 0;
    banner->Show();
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(banner->stageText->text(), "STAGE  1");
    EXPECT_EQ(engine::AudioLog::Count("VO_Oneliner"), 1);
    // Clip length times the event's fraction of the clip gives seconds, and dividing by the step
    // gives frames; the cast drops any remainder. Looking at eventFrame - 2 and again three steps
    // later, at eventFrame + 1, brackets the event without depending on that rounding.
    const int eventFrame =
        static_cast<int>(content::stage_canvas::kStageClearClip * content::stage_canvas::kTryPerfectAt / kDt);
    engine.StepFrames(eventFrame - 2, kDt);
    EXPECT_FALSE(perfect->gameObject()->activeSelf());
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(perfect->gameObject()->activeSelf());
    EXPECT_EQ(engine::AudioLog::Count("VO_Perfect"), 1);

    // The next stage: one hit suppresses it. The banner restarts from the beginning.
    perfect->Hide();
    // Both values are set before Show, which writes the stage text at once: index 1 gives "STAGE
    // 2".
    stages->currentStage = 1;
    game->hitsCount = 1;
    banner->Show();
    EXPECT_EQ(banner->stageText->text(), "STAGE  2");
    // The clip has already run past its event once. Unless it is rewound, the wait below would not
    // reach the event again, and the missing perfect banner would prove nothing.
    EXPECT_NEAR(banner->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6f);
    engine.StepFrames(eventFrame + 5, kDt);
    EXPECT_FALSE(perfect->gameObject()->activeSelf());
    // Still the single voice line from the first banner.
    EXPECT_EQ(engine::AudioLog::Count("VO_Perfect"), 1);
}

TEST_F(StageCanvasTest, TheFireButtonIsHeldBetweenPointerDownAndUpAndShowsItsSprite) {
    GUIFireBtn* fire = GUIFireBtn::Instance();
    // Counted back from a width of 1080, x comes to 860. The point has to lie on the button, since
    // a press elsewhere leaves Pressed false, as the end of the test shows.
    const engine::Vector2 onButton{1080 - 220, 320};
    engine::EventSystem::current().PointerDown(0, onButton);
    EXPECT_TRUE(fire->Pressed());
    // Pressed follows the pointer event at once; the sprite is checked one step later, when the
    // button has had a frame to swap it.
    engine.Step(kDt);
    EXPECT_EQ(fire->img->sprite(), fire->triggerOn);
    engine::EventSystem::current().PointerUp(0, onButton);
    EXPECT_FALSE(fire->Pressed());
    engine.Step(kDt);
    EXPECT_EQ(fire->img->sprite(), fire->triggerOff);

    engine::EventSystem::current().PointerDown(1, {540, 1500});  // elsewhere: the aiming drag
    EXPECT_FALSE(fire->Pressed());
}

TEST_F(StageCanvasTest, PausingHidesTheHudWithItsElementsAndOpensThePausePopup) {
    UIHUD* hud = UIHUD::Instance();
    GameObject* counters = UIStageCounter::Instance()->transform()->parent()->gameObject();
    EXPECT_TRUE(counters->activeSelf());
    hud->OnClickPause();
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(counters->activeSelf());
    EXPECT_TRUE(popups->IsShowing(PopupType::Paused));
    EXPECT_EQ(engine::AudioLog::Count("UIButtonGeneric"), 1);
    // Switching the HUD's own object back on is enough to bring the counters back; the test never
    // activates them itself.
    hud->gameObject()->SetActive(true);
    EXPECT_TRUE(counters->activeSelf());
}

}  // namespace
}  // namespace drennvale
