/*
 * Drives the stage's popups through whole runs: hints, the text bubble, pause, back to menu, and
 * the revive offer after a death. A run is started beside the menu scene with a loaded profile,
 * and a fake backend and a fake video service answer when and how the test tells them. Tests act
 * by calling the popups' click handlers or tapping Escape, let frames pass, and then read popup
 * state, time scale, profile, saved keys and the requests recorded by the backend. Time scale,
 * preferences and profile are shared static state, so the order of set-up and checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageSupport.h"
#include "content/templates/ServiceTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Text.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/services/OrvelAdsManager.h"
#include "game/stage/UIPopupBackToMenu.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/UIPopupNPC.h"
#include "game/stage/UIPopupPause.h"
#include "game/stage/UIPopupRevive.h"
#include "game/stage/hud/UIHUD.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupMini.h"
#include "platform/ads/AdsService.h"

namespace content {
namespace {

using drennvale::GameProgress;
using drennvale::NPCDialogType;
using drennvale::PlayerProfile;
using drennvale::PopupType;
namespace PrefKeys = drennvale::PrefKeys;
using drennvale::PrefsWrapper;

class StagePopupsTest : public StageRunFixture {
protected:
    // Profile and tutorial keys have to be in place before the scenes load, which is why StartRun
    // calls this first.
    void ReturningPlayer() {
        LoadedProfile();
        PrefsWrapper::SetInt(PrefKeys::tutorial, 1);
        PrefsWrapper::SetInt(PrefKeys::tutorialDrag, 1);
    }
    // A run of a returning player, in the menu scene's company.
    void StartRun() {
        ReturningPlayer();
        LoadMenuAndStage();
        stages->OnStartGame(false);
        // As the account's enter-game action does.
        drennvale::UIMainMenu::Instance()->Hide();
        Frames(2);
        popups = drennvale::UIPopupManagerGame::Instance();
    }
    template <class T>
    static T* Find() {
        return engine::Engine::Current().FindObjectOfType<T>(true);
    }
    // Names in the order of the requests. Comparing the whole list with a single name therefore
    // also proves that nothing else was sent.
    std::vector<std::string> CloudCalls() const {
        std::vector<std::string> names;
        for (const auto& request : backend->executeCloudScript.requests) names.push_back(request.FunctionName);
        return names;
    }
    // Needs at least one recorded request, so callers assert on CloudCalls first.
    const engine::Json& LastParameters() const { return backend->executeCloudScript.requests.back().FunctionParameter; }
    // A missing text reads as empty, so a check on it fails with a message instead of
    // dereferencing null.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text.get() ? text->text() : ""; }

    drennvale::UIPopupManagerGame* popups = nullptr;
};

TEST_F(StagePopupsTest, AHintIsNeverShownOffline) {
    LoadStageScene();
    popups = drennvale::UIPopupManagerGame::Instance();
    // False is also the answer for an unseen hint that is about to open, so the frames below are
    // what shows that nothing comes. Unlike StartRun, this test loads no profile.
    EXPECT_FALSE(popups->TryShowNPC(NPCDialogType::FirstUIRevive, 0));
    Frames(3);
    EXPECT_FALSE(popups->IsShowing(PopupType::NPC));
}

TEST_F(StagePopupsTest, TheStagesBubbleSitsOnItsPopupCanvasAndRunsOnRealTime) {
    LoadStageScene();
    popups = drennvale::UIPopupManagerGame::Instance();
    drennvale::UIPopupMini* bubble = popups->popupMini.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(bubble->transform()->parent(), popups->transform()->parent()) << "beside the popups, on their canvas";
    drennvale::UIPopupManager::PopupMiniRequest request;
    request.text = "tip";
    request.time = 2;
    request.putOnTop = true;
    popups->ShowPopupMini(request);
    ASSERT_GT(bubble->graphics.size(), drennvale::UIPopupMini::kCornerGraphic);
    EXPECT_EQ(bubble->graphics[drennvale::UIPopupMini::kCornerGraphic]->gameObject()->name(), "cornerBR");
    // The last sibling on the canvas, as putOnTop asks.
    EXPECT_EQ(bubble->transform()->GetSiblingIndex(), bubble->transform()->parent()->childCount() - 1);
    engine::Time::SetTimeScale(0);
    Frames(121);  // 1.89 s
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    // At 64 frames a second, the 121 and 13 frames add up to 134, or about 2.09 s, just past the
    // requested 2 s.
    Frames(13);
    EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "gone at 2 s of real time while the stage stands still";
    // The time scale is static, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(StagePopupsTest, AnUnseenHintShowsOnTheNextFrameStopsTimeAndSetsItsKeyOnce) {
    StartRun();
    // False means that the hint was not done before. The popup is not open yet on return; it takes
    // the next frame.
    EXPECT_FALSE(popups->TryShowNPC(NPCDialogType::FirstUIRevive, 0));
    EXPECT_FALSE(popups->IsShowing(PopupType::NPC));
    Frames(1);
    ASSERT_TRUE(popups->IsShowing(PopupType::NPC));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(drennvale::MyProfile::FTUEIsDone("FirstUIRevive"));
    EXPECT_EQ(TextOf(Find<drennvale::UIPopupNPC>()->npcText),
              "You're down, soldier! You can get back in the fight before the countdown ends.");
    Frames(1);
    // Exactly one call, so showing the hint reports its key once.
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"ftueCheck"});
    EXPECT_EQ(LastParameters().at("key"), "FirstUIRevive");

    Find<drennvale::UIPopupNPC>()->OnClickClose();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Now the key is set, so the answer is true and no popup follows.
    EXPECT_TRUE(popups->TryShowNPC(NPCDialogType::FirstUIRevive, 0));
    Frames(3);
    EXPECT_FALSE(popups->IsShowing(PopupType::NPC));
}

TEST_F(StagePopupsTest, HintsDueInOneFrameShowOneAfterTheOther) {
    StartRun();
    popups->TryShowNPC(NPCDialogType::FirstHitSniper, 0);
    popups->TryShowNPC(NPCDialogType::FirstHitTank, 0);
    Frames(1);
    auto* npc = Find<drennvale::UIPopupNPC>();
    EXPECT_NE(TextOf(npc->npcText).find("Sniper"), std::string::npos);
    // The waiting hint may not be marked as done before the player has seen it.
    EXPECT_FALSE(drennvale::MyProfile::FTUEIsDone("FirstHitTank"));
    // Several frames with the first hint open: the second has to keep waiting until the close,
    // then shows a frame later.
    Frames(5);
    npc->OnClickClose();
    Frames(1);
    ASSERT_TRUE(popups->IsShowing(PopupType::NPC));
    EXPECT_NE(TextOf(npc->npcText).find("tank"), std::string::npos);
    EXPECT_TRUE(drennvale::MyProfile::FTUEIsDone("FirstHitTank"));
}

TEST_F(StagePopupsTest, AHintWaitsOnGameTimeAndIsCancelledWhenTheRunIsLeft) {
    StartRun();
    popups->TryShowNPC(NPCDialogType::FirstHitTank, 1.0f);
    // With time stopped, two seconds' worth of frames do not use up any of the hint's one second.
    engine::Time::SetTimeScale(0);
    Frames(64 * 2);
    EXPECT_FALSE(popups->IsShowing(PopupType::NPC));
    engine::Time::SetTimeScale(1);
    stages->BackToMenu();
    // Twice the hint's delay with time running again, so a hint that had survived the return to
    // the menu would have shown by now.
    Frames(64 * 2);
    EXPECT_FALSE(popups->IsShowing(PopupType::NPC));
    EXPECT_FALSE(drennvale::MyProfile::FTUEIsDone("FirstHitTank"));
}

TEST_F(StagePopupsTest, AHintWithoutItsDataSaysSo) {
    StartRun();
    engine::LogCapture log;
    popups->TryShowNPC(NPCDialogType::Welcome, 0);
    // The popup opens even without data and carries a placeholder text, so the gap is visible in
    // the game as well as in the log.
    Frames(1);
    EXPECT_TRUE(log.ContainsError("please add NPC Data for Welcome"));
    EXPECT_EQ(TextOf(Find<drennvale::UIPopupNPC>()->npcText), "missing data for Welcome");
}

TEST_F(StagePopupsTest, ClosingAHintOverThePauseKeepsTimeStopped) {
    StartRun();
    drennvale::UIHUD::Instance()->OnClickPause();
    popups->TryShowNPC(NPCDialogType::FirstHitTank, 0);
    Frames(1);
    Find<drennvale::UIPopupNPC>()->OnClickClose();
    // The pause lies beneath the hint and still needs time to stand still; resuming is what sets
    // it running again.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Find<drennvale::UIPopupPause>()->OnClickResume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StagePopupsTest, PauseThenBackToMenuCancelsOrLeavesTheRunWithoutAReport) {
    StartRun();
    // Checked up front, so that the key's absence at the end shows that leaving the run removed
    // it.
    ASSERT_TRUE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    auto* pause = Find<drennvale::UIPopupPause>();
    ASSERT_TRUE(popups->IsShowing(PopupType::Paused));
    EXPECT_FALSE(drennvale::UIHUD::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    pause->OnClickBackToMenu();
    auto* confirm = Find<drennvale::UIPopupBackToMenu>();
    EXPECT_TRUE(popups->IsShowing(PopupType::BackToMenu));
    // Cancelling takes away the confirmation alone and leaves the pause open, from where the same
    // path is taken again with OK.
    confirm->OnClickCancel();
    EXPECT_FALSE(popups->IsShowing(PopupType::BackToMenu));
    EXPECT_TRUE(popups->IsShowing(PopupType::Paused));

    pause->OnClickBackToMenu();
    confirm->OnClickOK();
    Frames(2);
    EXPECT_FALSE(drennvale::Utils::InGame());
    EXPECT_TRUE(drennvale::UIMainMenu::Instance()->shown());
    EXPECT_FALSE(popups->IsShowing());
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Leaving by the menu sends no cloud request at all, unlike a run that ends by timeout.
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(StagePopupsTest, TheBackKeyPausesAStageAndClosesTheTopPopupThatMayClose) {
    StartRun();
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    ASSERT_TRUE(popups->IsShowing(PopupType::Paused));
    Find<drennvale::UIPopupPause>()->OnClickBackToMenu();
    // The confirmation is on top: it goes first, then the pause.
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::BackToMenu));
    EXPECT_TRUE(popups->IsShowing(PopupType::Paused));
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(popups->IsShowing());
    EXPECT_TRUE(drennvale::UIHUD::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(drennvale::Utils::InGame());
}

// The player dies with a revive left; the revive hint was seen before.
class RevivePopupTest : public StagePopupsTest {
protected:
    // The default of 30 is exactly the price shown on the popup, so the player can just afford one
    // revive.
    void Die(int hc = 30) {
        StartRun();
        PlayerProfile::hc = hc;
        PlayerProfile::gameSecurity.revives = 1;
        PlayerProfile::gameSecurity.canReviveForAds = true;
        // Marked as seen, so that the revive hint does not open and stop time during these tests.
        PlayerProfile::ftueCheck["FirstUIRevive"] = true;
        game->player->Die();
        deathTime = engine::Time::time();
        // The popup comes two seconds after the death; 64 * 3 frames allow three before the test
        // gives up.
        ASSERT_TRUE(Until([&] { return popups->IsShowing(PopupType::Revive); }, 64 * 3));
        revive = Find<drennvale::UIPopupRevive>();
    }
    // The server's answer to a revive request. The amount is the balance left after it, not the
    // price.
    static engine::Json Revived(int hc) {
        return {{"success", true}, {"virtualCurrency", {{"HC", hc}, {"SC", 0}, {"SK", 0}, {"GK", 0}}}};
    }
    bool Alive() const { return !game->player->IsDead(); }
    // The rewarded-video service with a video ready or not, and the game's access to it.
    std::shared_ptr<platform::FakeAds> InstallAds(bool ready) {
        auto ads = std::make_shared<platform::FakeAds>();
        ads->ready = ready;
        platform::AdsService::Install(ads);
        engine::GameObject* object = engine::GameObject::Create("OrvelAdsManager");
        // Kept inactive until the placement id is set, so that the component does not start
        // without it.
        object->SetActive(false);
        object->AddComponent<drennvale::OrvelAdsManager>()->rewardedVideoPlacementId =
            std::string(kRewardedVideoPlacement);
        object->SetActive(true);
        return ads;
    }
    void TearDown() override {
        // The installed service is static and would outlive the test, so it is taken out before
        // the base class tears the scene down.
        platform::AdsService::Install(nullptr);
        StagePopupsTest::TearDown();
    }

    float deathTime = 0;
    drennvale::UIPopupRevive* revive = nullptr;
};

TEST_F(RevivePopupTest, OpensTwoSecondsAfterTheDeathAndCountsDown) {
    Die();
    // Two frames of tolerance, since the popup and the check both fall on frame boundaries.
    EXPECT_NEAR(engine::Time::time() - deathTime, 2.0f, 2 * kDt);
    EXPECT_EQ(TextOf(revive->reviveCost), "x30");
    EXPECT_EQ(TextOf(revive->countdown), "5");
    EXPECT_TRUE(revive->reviveForAdsButton->activeSelf());
    Frames(64);
    EXPECT_EQ(TextOf(revive->countdown), "4");
}

TEST_F(RevivePopupTest, PayingAsksTheServerAndASuccessRevivesWithAShieldAndSaves) {
    Die(30);
    // The answer is queued before the click, ready for the request that the click causes.
    backend->QueueCloudScriptResult(Revived(0));
    revive->OnClickRevive();
    EXPECT_TRUE(drennvale::UINetworkWait::Instance()->shown());
    Frames(2);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"revive"});
    EXPECT_EQ(LastParameters().at("ads"), false);
    EXPECT_EQ(LastParameters().at("analytics").at("stage"), 0);
    EXPECT_TRUE(Alive());
    EXPECT_TRUE(game->player->shieldEnabled);
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    // The new balance matches the answer, and both ways to revive are used up after this one.
    EXPECT_EQ(PlayerProfile::hc, 0);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 0);
    EXPECT_FALSE(PlayerProfile::gameSecurity.canReviveForAds);
    EXPECT_TRUE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    EXPECT_FALSE(game->matchOver());
}

TEST_F(RevivePopupTest, AFailedRequestChangesNothing) {
    Die(30);
    backend->executeCloudScript.QueueError(1001);
    revive->OnClickRevive();
    Frames(2);
    EXPECT_FALSE(Alive());
    EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    EXPECT_EQ(PlayerProfile::hc, 30);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 1);
    // The waiting screen is gone and the popup is no longer busy, so the player can try again or
    // give up.
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    EXPECT_FALSE(revive->busy());
}

TEST_F(RevivePopupTest, TheCountdownHoldsWhileTheRequestIsUnderWay) {
    Die(30);
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(Revived(0));
    revive->OnClickRevive();
    const float left = revive->timer();
    // Eight seconds, well past the five of the countdown, yet the timer has to stay where it was
    // at the click.
    Frames(64 * 8);
    EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    EXPECT_FLOAT_EQ(revive->timer(), left);
    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
    EXPECT_TRUE(Alive());
    EXPECT_FALSE(game->matchOver());
}

TEST_F(RevivePopupTest, ShortOfCurrencyTheMenuOffersMoreAndTheCountdownWaitsForIt) {
    // One short of the price of 30, so the click must lead to the menu instead of the server.
    Die(29);
    revive->OnClickRevive();
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_TRUE(drennvale::UIMainMenu::Instance()->shown());
    // After seven seconds the countdown has reached 0, but the popup stays while the menu is
    // shown. Hiding the menu lets the run end.
    Frames(64 * 7);
    EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    EXPECT_EQ(TextOf(revive->countdown), "0");
    drennvale::UIMainMenu::Instance()->Hide();
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
    EXPECT_TRUE(game->matchOver());
}

struct VideoCase {
    const char* name;
    platform::ShowResult result;
    bool revived;
};

// GoogleTest picks this up to describe the parameter by its name in its messages.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class ReviveVideoTest : public RevivePopupTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ReviveVideoTest, OnlyAFinishedVideoRevives) {
    const VideoCase& c = GetParam();
    // No currency, so a revive can only come from the video.
    Die(0);
    auto ads = InstallAds(true);
    // Queued for all three results; after a skipped or failed video no request is made and the
    // answer stays unused.
    backend->QueueCloudScriptResult(Revived(0));
    revive->OnClickReviveForAds();
    EXPECT_TRUE(revive->busy());
    // The countdown must hold for seven seconds while the video is on screen.
    Frames(64 * 7);
    EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    EXPECT_EQ(ads->shown, std::vector<std::string>{std::string(kRewardedVideoPlacement)});
    ASSERT_TRUE(ads->Finish(c.result));
    Frames(2);
    EXPECT_EQ(Alive(), c.revived);
    if (c.revived) {
        ASSERT_EQ(CloudCalls(), std::vector<std::string>{"revive"});
        EXPECT_EQ(LastParameters().at("ads"), true);
    } else {
        EXPECT_TRUE(CloudCalls().empty());
        EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    }
}

// The last argument names the instances after their cases, ending in "Skipped" for the second.
// GoogleTest requires these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Results, ReviveVideoTest,
                         ::testing::Values(VideoCase{"Finished", platform::ShowResult::Finished, true},
                                           VideoCase{"Skipped", platform::ShowResult::Skipped, false},
                                           VideoCase{"Failed", platform::ShowResult::Failed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevivePopupTest, ARequestAnsweredAfterThePopupWasHiddenIsIgnored) {
    Die(30);
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(Revived(0));
    revive->OnClickRevive();
    // Hides the popup while the answer is still held back, so that it arrives with nobody waiting
    // for it.
    popups->HideAllPopups();
    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
    EXPECT_FALSE(Alive());
    // The late answer carried a balance of 0, so an untouched 30 shows that it was not applied.
    EXPECT_EQ(PlayerProfile::hc, 30);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 1);
    EXPECT_TRUE(PlayerProfile::gameSecurity.canReviveForAds);
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
}

TEST_F(RevivePopupTest, AVideoFinishedAfterThePopupWasHiddenAsksForNothing) {
    Die(0);
    auto ads = InstallAds(true);
    revive->OnClickReviveForAds();
    // The video is still running here. Finishing it afterwards must not send the request that a
    // finished video otherwise sends.
    popups->HideAllPopups();
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Finished));
    Frames(2);
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_FALSE(Alive());
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
}

TEST_F(RevivePopupTest, WithoutAReadyVideoNothingHappens) {
    Die(0);
    InstallAds(false);
    engine::LogCapture log;
    revive->OnClickReviveForAds();
    EXPECT_FALSE(revive->busy());
    EXPECT_TRUE(log.Contains("Ad not ready, consider waiting a bit more... or going online"));
}

TEST_F(RevivePopupTest, TheVideoButtonIsHiddenWhenTheServerDoesNotAllowIt) {
    // The steps of Die are written out here because Die itself allows the video revive.
    StartRun();
    PlayerProfile::gameSecurity.revives = 1;
    PlayerProfile::gameSecurity.canReviveForAds = false;
    PlayerProfile::ftueCheck["FirstUIRevive"] = true;
    game->player->Die();
    ASSERT_TRUE(Until([&] { return popups->IsShowing(PopupType::Revive); }, 64 * 3));
    EXPECT_FALSE(Find<drennvale::UIPopupRevive>()->reviveForAdsButton->activeSelf());
}

TEST_F(RevivePopupTest, ATimeoutEndsTheRun) {
    Die();
    // Meant for the gameOver request that the end of the run sends.
    backend->QueueCloudScriptResult({{"success", true}});
    // Five seconds in, the popup is still open; it takes part of the sixth to close it and end the
    // run.
    Frames(64 * 5);
    EXPECT_TRUE(popups->IsShowing(PopupType::Revive));
    Frames(64);
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
    EXPECT_TRUE(game->matchOver());
    EXPECT_TRUE(popups->IsShowing(PopupType::AreaProgress));
    EXPECT_EQ(CloudCalls(), std::vector<std::string>{"gameOver"});
}

TEST_F(RevivePopupTest, TheBackKeyGivesUpLikeTheCloseButton) {
    Die();
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
    // Escape is not ignored here and does not open the pause: giving up ends the run at once,
    // without waiting for the countdown.
    EXPECT_TRUE(game->matchOver());
}

}  // namespace
}  // namespace content
