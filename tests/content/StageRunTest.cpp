/*
 * Steps the stage scene frame by frame and checks how a run starts, moves on, is saved, resumed,
 * paused, abandoned and ended. Profile and preferences must be in place before a scene loads,
 * because the scene's own start reads them to decide whether a run begins. Loading also binds
 * `stages`, `game` and `enemies`, which are null until then. Outcomes are read from the live
 * objects, from the stored save and from the cloud requests the fake backend recorded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StageSupport.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CameraManager.h"
#include "game/core/effects/ImageFade.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/CollidersPool.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UITokensCollected.h"

namespace content {
namespace {

using drennvale::GameProgress;
using drennvale::PlayerProfile;
using drennvale::PopupType;
namespace PrefKeys = drennvale::PrefKeys;
using drennvale::PrefsWrapper;

// Adds views of the two traces a run leaves outside the scene. Both are read afresh on each call,
// so a test can compare them before and after a step.
class StageRunTest : public StageRunFixture {
protected:
    // A signed-in player who has played before: the stage scene waits for the menu to start a run.
    void ReturningPlayer() {
        LoadedProfile();
        // The flags go with the three battles LoadedProfile() sets by default. A profile with zero
        // battles and no flags starts its run without waiting, as the first-launch test shows.
        PrefsWrapper::SetInt(PrefKeys::tutorial, 1);
        PrefsWrapper::SetInt(PrefKeys::tutorialDrag, 1);
    }

    // A missing key gives an empty optional, which keeps "nothing saved" apart from a save at
    // stage 0. Check the result before using `->`.
    std::optional<GameProgress::SavedGame> Stored() const {
        if (!PrefsWrapper::HasKey(PrefKeys::saved_game)) return std::nullopt;
        return GameProgress::FromJson(PrefsWrapper::GetString(PrefKeys::saved_game));
    }

    // Names come in request order, so comparing with a one-element list checks both the name and
    // that nothing else was sent.
    std::vector<std::string> CloudCalls() const {
        std::vector<std::string> names;
        for (const auto& request : backend->executeCloudScript.requests) names.push_back(request.FunctionName);
        return names;
    }
};

TEST_F(StageRunTest, AnOfflineStageSceneStartsTheFirstStageWithItsLayout) {
    LoadStageScene();
    EXPECT_TRUE(drennvale::Utils::InGame());
    EXPECT_EQ(stages->currentStage, 0);
    EXPECT_EQ(game->EnemyCount, 6);
    const auto& colliders = drennvale::CollidersPool::Instance()->activeColliders;
    // The first index is the stage, the second one of its layouts.
    const drennvale::StageData& layout = *stages->stages[0][0];
    // The loop uses one index for both lists, so a size mismatch has to stop the test here. It
    // also expects the pool to keep the layout's order.
    ASSERT_EQ(colliders.size(), layout.colliderData.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        const drennvale::ColliderData& data = layout.colliderData[i];
        const engine::GameObject* box = colliders[i]->gameObject();
        EXPECT_TRUE(box->activeSelf());
        EXPECT_EQ(box->layer(), data.cover ? drennvale::Const::LAYER_COVER : drennvale::Const::LAYER_DEFAULT) << i;
        EXPECT_EQ(box->transform()->position(), static_cast<const engine::Vector3&>(data.position));
        EXPECT_EQ(box->GetComponent<engine::BoxCollider>()->size(), static_cast<const engine::Vector3&>(data.size));
    }
    EXPECT_EQ(drennvale::BarrelsPool::Instance()->activeBarrels.size(), layout.barrelData.size());
    EXPECT_EQ(drennvale::TargetsPool::Instance()->activeTargets.size(), layout.targetData.size());
}

TEST_F(StageRunTest, ExperiencePerEnemyIsSharedOverTheSmallestLayoutOfEachStage) {
    LoadStageScene();
    // The sample chapter's stages hold at least 6, 5 (of 5 and 8), 8, 8 and 7 enemies.
    EXPECT_FLOAT_EQ(game->XpPerEnemy(), game->Data().XPLevels.back() * 1.1f / 34.0f);
}

TEST_F(StageRunTest, TheLastCountedDeathShowsTheBannerFadesAndLoadsTheNextStageThreeSecondsLater) {
    ReturningPlayer();
    LoadStageScene();
    // With a returning player the loaded scene is idle, so the run is started by hand.
    stages->OnStartGame(false);
    Frames(1);
    // The game time at which the clear was seen; the delays below are measured from it.
    const float cleared = ClearStage();
    const drennvale::UIStageClear* banner = drennvale::UIStageClear::Instance();
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    // The banner counts from one and `currentStage` from zero, so index 0 reads as 1. The save
    // below already names index 1, the stage to come, so resuming from it does not replay the
    // cleared stage.
    EXPECT_EQ(banner->stageText->text(), "STAGE  1");
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->stage, 1);
    // Later deaths (a straggler, an uncounted one) never clear the stage again.
    game->EnemyDeath();
    game->EnemyDeath();
    // The count stops at zero instead of going negative.
    EXPECT_EQ(game->EnemyCount, 0);

    const drennvale::ImageFade* fade = drennvale::ImageFade::Instance();
    // At 64 steps a second this allows four seconds, one more than the whole delay.
    ASSERT_TRUE(Until([&] { return fade->fading; }, 64 * 4));
    // The fade starts early by its own length, so that it is complete when the stage changes at
    // three seconds. One frame of tolerance covers the stepping.
    EXPECT_NEAR(engine::Time::time() - cleared, 3.0f - fade->fadeInTime, kDt);
    ASSERT_TRUE(Until([&] { return stages->currentStage == 1; }, 64 * 2));
    EXPECT_NEAR(engine::Time::time() - cleared, 3.0f, kDt);
    EXPECT_FALSE(game->stageCleared());
    EXPECT_EQ(Stored()->stage, 1);
    Frames(64 * 4);
    // Four more seconds outlast another three-second delay, so a second change queued by the extra
    // deaths would show here as stage 2.
    EXPECT_EQ(stages->currentStage, 1);
}

TEST_F(StageRunTest, TheDeveloperKeysActOnlyInDeveloperBuilds) {
    LoadStageScene();
    // A known rate lets both builds judge the F key: it turns 60 into 15 or leaves it alone.
    engine::Application::SetTargetFrameRate(60);
    // Down in the next frame, up in the one after.
    auto tap = [&](engine::KeyCode key) {
        engine::InputScript::KeyTap(key);
        Frames(2);
    };
    tap(engine::KeyCode::N);
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
    EXPECT_EQ(stages->currentStage, 1);
    tap(engine::KeyCode::P);
    EXPECT_EQ(stages->currentStage, 0);
    tap(engine::KeyCode::F);
    EXPECT_EQ(engine::Application::targetFrameRate(), 15);
    // 45 is neither of the key's two rates, which shows that only 60 leads to 15 and that this
    // other rate goes back to 60.
    engine::Application::SetTargetFrameRate(45);
    tap(engine::KeyCode::F);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // Collected before the key press, because a walk over living enemies would not find them
    // afterwards. The check for an empty list keeps the loop below from passing without testing
    // anything.
    std::vector<drennvale::CEnemyHealth*> before;
    enemies->ForEachAlive([&](drennvale::CEnemyHealth* e) { before.push_back(e); });
    ASSERT_FALSE(before.empty());
    tap(engine::KeyCode::K);
    for (const drennvale::CEnemyHealth* e : before) EXPECT_TRUE(e->dead);
#else
    EXPECT_EQ(stages->currentStage, 0);
    tap(engine::KeyCode::F);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
#endif
}

TEST_F(StageRunTest, OfflineTheLastStageComesAgain) {
    LoadStageScene();
    const int last = static_cast<int>(stages->stages.size()) - 1;
    // Jumps to the last stage without playing the ones before it.
    stages->currentStage = last;
    stages->OnNextStage();
    EXPECT_EQ(stages->currentStage, last);
    EXPECT_FALSE(game->matchOver());
    // Adds up the enemies of each kind in the last stage's first layout. The scene load had set
    // the count to 6 for stage 0, so a match shows that the last stage was really set up.
    int counted = 0;
    for (const auto& [kind, n] : stages->stages[static_cast<size_t>(last)][0]->TotalEnemies()) counted += n;
    EXPECT_EQ(game->EnemyCount, counted);
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(StageRunTest, AStageWithoutLayoutIsLoggedAndClearsAtOnceSoTheRunMovesOn) {
    LoadStageScene();
    // An empty entry at index 1 moves the real stages up by one, so the former second stage, which
    // has enemies, is now index 2.
    stages->stages.insert(stages->stages.begin() + 1, drennvale::StageManager::StageVariants{});
    engine::LogCapture log;
    stages->OnNextStage();
    EXPECT_TRUE(log.ContainsError("stage 1 has no layout"));
    EXPECT_EQ(stages->currentStage, 1);
    // With no enemies there is no death to trigger the clear, so the stage has to be cleared by
    // the load itself. The change to index 2 then follows within the four seconds allowed.
    EXPECT_TRUE(game->stageCleared());
    EXPECT_TRUE(enemies->spawner.empty());
    ASSERT_TRUE(Until([&] { return stages->currentStage == 2; }, 64 * 4));
    EXPECT_GT(game->EnemyCount, 0);
}

TEST_F(StageRunTest, WithALoadedProfileTheRunEndsOnceAfterTheLastStageAndReportsTheStageCount) {
    ReturningPlayer();
    LoadStageScene();
    stages->OnStartGame(false);
    // The answer has to be queued before the run ends and sends its request.
    backend->QueueCloudScriptResult(
        {{"newStats", {{"stage", 3}, {"chapter", 0}, {"xp", 120}, {"battles", 4}}}, {"stageUp", true}});
    const int count = static_cast<int>(stages->stages.size());
    stages->currentStage = count - 1;
    stages->OnNextStage();
    // One past the last index, which equals the number of stages played. The same number is
    // reported to the server as "stage".
    EXPECT_EQ(stages->currentStage, count);
    EXPECT_TRUE(game->matchOver());
    EXPECT_TRUE(drennvale::UIPopupManagerGame::Instance()->IsShowing(PopupType::AreaProgress));
    // The save is already gone while the server's answer is still awaited, which `saving` shows.
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(GameProgress::saving);
    EXPECT_TRUE(Until([] { return !GameProgress::saving; }, 10));
    // These three values come from the server's `newStats`. `GameResult::newStage` instead keeps
    // the run's own count, so it differs from the 3 in the answer.
    EXPECT_EQ(PlayerProfile::xp, 120);
    EXPECT_EQ(PlayerProfile::battles, 4);
    EXPECT_EQ(PlayerProfile::stage, 3);
    EXPECT_EQ(drennvale::GameResult::newStage, count);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"gameOver"});
    const engine::Json& parameters = backend->executeCloudScript.requests[0].FunctionParameter;
    EXPECT_EQ(parameters.at("stage"), count);
    EXPECT_EQ(parameters.at("chapter"), 0);
    // A death after the end does not end the run again.
    game->ShowMatchOver();
    Frames(3);
    EXPECT_EQ(CloudCalls().size(), 1u);
    EXPECT_FALSE(Stored());
    // Nothing saves the ended run again.
    GameProgress::SaveGame(1);
    game->TryToSaveStage();
    EXPECT_FALSE(Stored());
}

TEST_F(StageRunTest, AFirstLaunchStartsTheRunAtOnceAndRegistersItWithTheServer) {
    // Zero battles and no tutorial flag make this a first launch; starting the run sets the flag,
    // as checked below.
    LoadedProfile(0);
    LoadStageScene();
    EXPECT_TRUE(drennvale::Utils::InGame());
    EXPECT_EQ(stages->currentStage, 0);
    EXPECT_EQ(game->EnemyCount, 6);
    EXPECT_EQ(PrefsWrapper::GetInt(PrefKeys::tutorial), 1);
    Frames(3);
    EXPECT_EQ(CloudCalls(), std::vector<std::string>{"enterGame"});
}

TEST_F(StageRunTest, AReturningPlayerWithoutASavedRunGetsTheMenu) {
    ReturningPlayer();
    LoadMenuAndStage();
    // The stage is loaded additively, so the menu remains the active scene.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), kMenuIndex);
    EXPECT_FALSE(drennvale::UIPopupManagerMain::Instance()->IsShowing(PopupType::ResumeProgress));
    EXPECT_TRUE(CloudCalls().empty());
}

// Stores a run before the menu and stage load, so that the offer to resume is already open when a
// test begins.
class ResumeTest : public StageRunTest {
protected:
    void SetUp() override {
        // Must come first: it resets the progress and registers the stage scene that is loaded
        // below.
        StageRunTest::SetUp();
        ReturningPlayer();
        GameProgress::SavedGame saved;
        saved.SC = 40;
        saved.xp = 200;
        // Resuming leaves this one at 0, and 99 would make a copied value stand out.
        saved.HC = 99;
        saved.BP = {0, 1, 0, 0, 2};
        saved.collectedItems = {"weapon_ump45"};
        saved.stage = 1;
        saved.chapter = 0;
        saved.abilities = {"MaxHealth", "CriticalChance"};
        saved.hp = 250;
        saved.kills = 7;
        saved.hearts = 1;
        PrefsWrapper::SetString(PrefKeys::saved_game, GameProgress::ToJson(saved));
        LoadMenuAndStage();
        popup = engine::Engine::Current().FindObjectOfType<drennvale::UIPopupResumeProgress>(true);
    }
    // Stays null if the lookup finds nothing, so the tests that click it assert first.
    drennvale::UIPopupResumeProgress* popup = nullptr;
};

TEST_F(ResumeTest, ASavedRunOpensTheResumeOffer) {
    EXPECT_TRUE(drennvale::UIPopupManagerMain::Instance()->IsShowing(PopupType::ResumeProgress));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), kMenuIndex);
}

TEST_F(ResumeTest, ResumingRestoresStageChapterGainsAbilitiesAndHitPointsAndSavesThemAgain) {
    ASSERT_NE(popup, nullptr);
    popup->OnClickConfirm();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(drennvale::UIMainMenu::Instance()->shown());
    EXPECT_TRUE(drennvale::Utils::InGame());
    EXPECT_EQ(stages->currentStage, 1);
    EXPECT_EQ(PlayerProfile::currentChapter(), 0);
    EXPECT_EQ(GameProgress::xp, 200);
    EXPECT_EQ(GameProgress::SC, 40);
    EXPECT_EQ(GameProgress::HC, 0);
    EXPECT_EQ(GameProgress::BP[4], 2);
    EXPECT_EQ(GameProgress::kills, 7);
    // The stage keeps its own experience as a float, and it has to agree with the restored
    // `GameProgress::xp`. The token counter below must likewise match `SC`.
    EXPECT_FLOAT_EQ(game->xp(), 200.0f);
    EXPECT_EQ(drennvale::UITokensCollected::Instance()->tokensCollected(), 40);
    EXPECT_EQ(drennvale::AbilitiesManager::Instance()->GetAcquiredAbilitesNames(),
              (std::vector<std::string>{"MaxHealth", "CriticalChance"}));
    EXPECT_EQ(game->player->hp(), 250);
    // Stored again with the restored gains, never with the zeros of the stage load.
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stage, 1);
    EXPECT_EQ(stored->xp, 200);
    EXPECT_EQ(stored->hp, 250);
    EXPECT_EQ(stored->abilities.size(), 2u);
    // No "enterGame" has gone out at this point, unlike the start of a first launch.
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(ResumeTest, DecliningForgetsTheSavedRun) {
    ASSERT_NE(popup, nullptr);
    popup->OnClickCancel();
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(drennvale::Utils::InGame());
}

TEST_F(StageRunTest, BackToMenuGivesTheMenuStateAndAbandonsTheRunForGood) {
    ReturningPlayer();
    LoadMenuAndStage();
    stages->OnStartGame(false);
    Frames(2);
    // Leaves a stage change pending, due three seconds after the clear. BackToMenu() has to cancel
    // it, and the five seconds stepped below would reveal it.
    ClearStage();
    // A scale other than 1 makes the reset visible.
    engine::Time::SetTimeScale(0.5f);
    stages->BackToMenu();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), kMenuIndex);
    EXPECT_FALSE(drennvale::CameraManager::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(drennvale::MusicManager::Instance()->currentTrack, drennvale::TrackType::Home);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(drennvale::UIMainMenu::Instance()->shown());
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(enemies->spawner.empty());
    // The cleared stage's change never comes: no stage loads behind the menu and nothing is reported.
    Frames(64 * 5);
    EXPECT_EQ(stages->currentStage, 0);
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_FALSE(drennvale::UIPopupManagerGame::Instance()->IsShowing());
}

// The three flags set the scene before the pause, and the last two fields say what must be found
// after it.
struct PauseCase {
    const char* name;
    bool cleared;
    bool dead;
    bool popup;
    int savedStage;  // -1: nothing saved
    bool pausePopup;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from `::testing::Test`, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PauseTest : public StageRunTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PausingSavesThePlayedRunAndOpensThePauseOnlyOverPlay) {
    const PauseCase& c = GetParam();
    ReturningPlayer();
    LoadStageScene();
    stages->OnStartGame(false);
    Frames(2);
    if (c.cleared) ClearStage();
    // Called directly, because the fixture's god mode keeps damage from killing the player.
    if (c.dead) game->player->Die();
    if (c.popup) drennvale::UIPopupManagerGame::Instance()->ShowPopup(PopupType::Levelup);
    // Removes what the start or the clear saved, so any save found below was written by the pause.
    GameProgress::DeleteSavedGame();
    engine::Application::SimulatePause(true);
    engine::Application::SimulatePause(false);
    const auto stored = Stored();
    // An empty result maps to -1, the table's mark for nothing saved.
    EXPECT_EQ(stored ? stored->stage : -1, c.savedStage);
    EXPECT_EQ(drennvale::UIPopupManagerGame::Instance()->IsShowing(PopupType::Paused), c.pausePopup);
    // The pause hides the HUD, and so does the ability choice.
    EXPECT_EQ(drennvale::UIHUD::Instance()->gameObject()->activeSelf(), !c.pausePopup && !c.popup);

    // Cleared again so that quitting is tested by itself; it must follow the same saving rule as
    // the pause.
    GameProgress::DeleteSavedGame();
    game->OnApplicationQuit();
    const auto quit = Stored();
    EXPECT_EQ(quit ? quit->stage : -1, c.savedStage);
}

// Saving and showing the pause are separate decisions: over a popup the run is saved at stage 0
// but no pause opens, and a dead player gets neither. After a clear the save names stage 1, the
// next one. Names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PauseTest,
                         ::testing::Values(PauseCase{"DuringPlay", false, false, false, 0, true},
                                           PauseCase{"AfterTheClear", true, false, false, 1, true},
                                           PauseCase{"WhileDead", false, true, false, -1, false},
                                           PauseCase{"OverAPopup", false, false, true, 0, false}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
