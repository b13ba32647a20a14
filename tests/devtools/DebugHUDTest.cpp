// The debug overlay as the menu and the stage scenes place it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/MenuTaps.h"
#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/ui/Text.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Transform.h"
#include "game/combat/InputDrag.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/devtools/DebugHUD.h"
#include "game/enemies/CEnemyHealth.h"
#include "tests/content/MenuSupport.h"
#include "tests/content/StageSupport.h"

namespace content {
namespace {

using drennvale::Const;
using drennvale::DebugHUD;
using drennvale::InputDrag;

// These values are static and outlive a scene. Both fixtures call this before and after a test, so
// that god mode, the input mode or a frame rate set in one test does not reach the next.
void FreshStatics() {
    DebugHUD::ResetStatics();
    InputDrag::ResetStatics();
    Const::godMode = false;
    engine::Application::Reset();
}

class DebugHUDMenuTest : public MenuFixture {
protected:
    // The statics are cleared before the menu loads, so that the overlay wakes with fresh values.
    // LoadMenu comes last because the scene has to find the signed-in state.
    void SetUp() override {
        MenuFixture::SetUp();
        FreshStatics();
        SignedIn();
        LoadMenu();
    }
    void TearDown() override {
        FreshStatics();
        MenuFixture::TearDown();
    }
    // This reads the object's own switch and not its parents', so a child can count as shown under
    // a hidden parent. The path has to exist in the scene.
    bool Shown(std::string_view path) const { return Find(path)->activeSelf(); }
    // The scene's switch, then the overlay's own show button.
    void OpenOverlay() {
        // The second button appears only after the first was tapped, so the order is fixed, with a
        // frame between the taps.
        ASSERT_TRUE(Tap("DevTools/btnDevTools"));
        Frames(1);
        ASSERT_TRUE(Tap("DevTools/showDebugBtn"));
        Frames(1);
    }
    std::string Label(std::string_view path) const { return Get<engine::Text>(path)->text(); }
};

TEST_F(DebugHUDMenuTest, AfterWakingNothingShowsTheSceneSwitchShowsOnlyTheShowButtonAndTheButtonsToggleIt) {
    EXPECT_FALSE(Shown("DevTools/DebugHUD"));
    EXPECT_FALSE(Shown("DevTools/showDebugBtn"));
    EXPECT_FALSE(Shown("DevTools/DebugHUD/hideDebugBtn"));
    // The label is already filled in while the overlay is hidden.
    EXPECT_EQ(Label("DevTools/DebugHUD/useOldInput"), "OLD INPUT: False");

    ASSERT_TRUE(Tap("DevTools/btnDevTools"));
    Frames(1);
    // The first tap swaps one button for another and does not open the overlay yet.
    EXPECT_FALSE(Shown("DevTools/DebugHUD")) << "switched on without a toggle it hides again";
    EXPECT_TRUE(Shown("DevTools/showDebugBtn"));
    EXPECT_FALSE(Shown("DevTools/btnDevTools"));

    ASSERT_TRUE(Tap("DevTools/showDebugBtn"));
    Frames(1);
    EXPECT_TRUE(Shown("DevTools/DebugHUD"));
    EXPECT_TRUE(Shown("DevTools/DebugHUD/hideDebugBtn"));
    EXPECT_FALSE(Shown("DevTools/showDebugBtn"));

    ASSERT_TRUE(Tap("DevTools/DebugHUD/hideDebugBtn"));
    Frames(1);
    EXPECT_FALSE(Shown("DevTools/DebugHUD"));
    EXPECT_TRUE(Shown("DevTools/showDebugBtn"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DebugHUDMenuTest, TheGodModeLabelFollowsTheFlagEachFrame) {
    OpenOverlay();
    EXPECT_EQ(Label("DevTools/DebugHUD/godModeText"), "godMode: OFF");
    // The tap changes the flag at once, but the label is read only after a frame has run.
    ASSERT_TRUE(Tap("DevTools/DebugHUD/btnGodMode"));
    EXPECT_TRUE(Const::godMode);
    Frames(1);
    EXPECT_EQ(Label("DevTools/DebugHUD/godModeText"), "godMode: ON");
    // The flag is cleared directly, without the button. The label can follow only because the
    // overlay reads the flag while frames run.
    Const::godMode = false;
    Frames(1);
    EXPECT_EQ(Label("DevTools/DebugHUD/godModeText"), "godMode: OFF");
}

TEST_F(DebugHUDMenuTest, TheFrameRateCycleFromAFreshStartTurnsVerticalSyncOffAndLogsEachRate) {
    OpenOverlay();
    // Vertical sync has to be on at the start, or finding it at 0 after a press would prove
    // nothing.
    ASSERT_EQ(engine::QualitySettings::vSyncCount(), 1);
    std::vector<int> rates;
    for (int press = 0; press < 5; ++press) {
        ASSERT_TRUE(Tap("DevTools/DebugHUD/btnFps"));
        rates.push_back(engine::Application::targetFrameRate());
        EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    }
    // The cycle has four values, so the fifth press is back at 5.
    EXPECT_EQ(rates, (std::vector<int>{5, 15, 30, -1, 5}));
    for (const char* line : {"fps:5", "fps:15", "fps:30", "fps:-1"}) EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(DebugHUDMenuTest, TheInputToggleFlipsTheStoredModeAndShowsIt) {
    OpenOverlay();
    // No frame is run between the tap and the checks: the static mode, the stored 1 or 0 and the
    // label change together in the button's handler.
    ASSERT_TRUE(Tap("DevTools/DebugHUD/btnInput"));
    EXPECT_TRUE(InputDrag::UseOldInput());
    EXPECT_EQ(drennvale::PrefsWrapper::GetInt("useOldInput"), 1);
    EXPECT_EQ(Label("DevTools/DebugHUD/useOldInput"), "OLD INPUT: True");
    ASSERT_TRUE(Tap("DevTools/DebugHUD/btnInput"));
    EXPECT_FALSE(InputDrag::UseOldInput());
    EXPECT_EQ(drennvale::PrefsWrapper::GetInt("useOldInput"), 0);
    EXPECT_EQ(Label("DevTools/DebugHUD/useOldInput"), "OLD INPUT: False");
}

class DebugHUDStageTest : public StageRunFixture {
protected:
    void SetUp() override {
        StageRunFixture::SetUp();
        FreshStatics();
    }
    void TearDown() override {
        FreshStatics();
        StageRunFixture::TearDown();
    }
    // The stage canvas's overlay, opened as a developer would.
    void OpenOverlay() {
        // TapAt looks up its paths below tools, so this has to run before the first TapAt. A
        // missing canvas leaves tools null and the assertion ends the helper.
        engine::Transform* canvas = Canvas();
        tools = canvas ? canvas->Find("DevTools") : nullptr;
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(TapAt("btnDevTools"));
        Frames(1);
        ASSERT_TRUE(TapAt("showDebugBtn"));
        Frames(1);
    }
    // The search includes inactive objects, because the overlay is hidden after it wakes. The
    // canvas is then the root above it, or null when the scene has no overlay.
    static engine::Transform* Canvas() {
        DebugHUD* hud = engine::Engine::Current().FindObjectOfType<DebugHUD>(true);
        return hud ? hud->transform()->root() : nullptr;
    }
    // A missing path is reported by name and returns false, so the caller's ASSERT_TRUE stops the
    // test as well.
    bool TapAt(std::string_view path) {
        engine::Transform* found = tools->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found && TapObject(found->gameObject());
    }
    engine::Transform* tools = nullptr;
};

TEST_F(DebugHUDStageTest, TheStageButtonsGoBackNotBelowTheFirstGoOnAndKillEveryEnemy) {
    LoadStageScene();
    OpenOverlay();
    // The first stage's full enemy count is kept to compare with the count after the reload at the
    // end.
    const int spawned = game->EnemyCount;
    ASSERT_GT(spawned, 0);
    // The run starts at stage 0, so going back has to leave the index there and not make it -1.
    ASSERT_TRUE(TapAt("DebugHUD/btnPrevStage"));
    EXPECT_EQ(stages->currentStage, 0);
    ASSERT_TRUE(TapAt("DebugHUD/btnNextStage"));
    EXPECT_EQ(stages->currentStage, 1);
    // The enemies are collected before the kill button is tapped, since a walk over the living
    // ones would miss them afterwards.
    std::vector<drennvale::CEnemyHealth*> second;
    enemies->ForEachAlive([&](drennvale::CEnemyHealth* e) { second.push_back(e); });
    ASSERT_FALSE(second.empty());
    ASSERT_TRUE(TapAt("DebugHUD/btnKillAll"));
    for (const drennvale::CEnemyHealth* e : second) EXPECT_TRUE(e->dead);

    // From here the handler is called directly, as a tap could not get through the banner that
    // comes later.
    DebugHUD* hud = tools->Find("DebugHUD")->GetComponent<DebugHUD>();
    hud->OnPrevStage();
    EXPECT_EQ(stages->currentStage, 0);
    // Fought down (the clear banner then covers the overlay), the first stage comes back whole.
    enemies->OnKillAllEnemies();
    Frames(64);
    // The count must really have dropped first. Otherwise the last check would hold even if the
    // stage had not been loaded again.
    ASSERT_LT(game->EnemyCount, spawned);
    hud->OnPrevStage();
    EXPECT_EQ(stages->currentStage, 0);
    EXPECT_EQ(game->EnemyCount, spawned) << "the first stage loaded again";
}

TEST_F(DebugHUDStageTest, PastTheLastStageTheMatchIsOver) {
    LoadedProfile();
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorial, 1);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorialDrag, 1);
    LoadStageScene();
    stages->OnStartGame(false);
    OpenOverlay();
    // The server's answer is queued before the tap, so that it is ready if ending the match asks
    // for one.
    backend->QueueCloudScriptResult({{"newStats", {{"stage", 3}, {"chapter", 0}, {"xp", 120}, {"battles", 4}}}});
    // The index is set straight to the last stage, size - 1, so a single press goes past the end
    // without playing the stages before it.
    stages->currentStage = static_cast<int>(stages->stages.size()) - 1;
    ASSERT_TRUE(TapAt("DebugHUD/btnNextStage"));
    EXPECT_TRUE(game->matchOver());
}

}  // namespace
}  // namespace content
