// The start-up screen's counting and its switch, with the flags set by the test.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/account/SplashLoader.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

// Runs the real loader on static flags that the tests raise themselves, with no services behind
// them. The menu scene only counts its loads, so a switch shows as a number.
class SplashLoaderTest : public testing::DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        engine::SceneManager::Register(0, "Start", [] {});
        engine::SceneManager::Register(1, "Menu", [this] { ++menuLoads; });
        engine::SceneManager::LoadScene(0);
        // Completes the change to the start scene before the screen is created in it.
        engine.Step(kDt);
        engine::GameObject* screen = engine::GameObject::Create("StartupScreen");
        loader = screen->AddComponent<SplashLoader>();
        loader->nextScene = 1;
        bar = engine::GameObject::Create("Progress", screen->transform())->AddComponent<engine::Image>();
        loader->progress = bar;
    }
    void TearDown() override {
        // The registered menu callback holds a pointer to this fixture, so it must be gone before
        // the fixture is.
        engine::SceneManager::ClearRegistry();
        DataModelTest::TearDown();
    }

    static constexpr float kDt = 0.02f;
    SplashLoader* loader = nullptr;
    engine::Image* bar = nullptr;
    int menuLoads = 0;
};

TEST_F(SplashLoaderTest, OneNewFlagIsCountedAFrameInItsOrder) {
    ConnectionStatus::connected = true;
    Catalog::loaded = true;
    TitleData::loaded = true;
    engine.Step(kDt);
    EXPECT_TRUE(loader->title) << "title data before the catalog and the connection";
    EXPECT_FALSE(loader->catalog);
    // Each of the four flags is worth a quarter, and only one is counted although three rose
    // together.
    EXPECT_EQ(bar->fillAmount(), 0.25f);
    engine.Step(kDt);
    EXPECT_TRUE(loader->catalog);
    engine.Step(kDt);
    EXPECT_TRUE(loader->connected);
    EXPECT_EQ(loader->progressValue, 0.75f);
    // A flag that drops and rises again is not counted twice.
    ConnectionStatus::connected = false;
    // The loader needs a frame with the flag down, or it would never see the drop.
    engine.Step(kDt);
    ConnectionStatus::connected = true;
    engine.Step(kDt);
    EXPECT_EQ(loader->progressValue, 0.75f);
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(SplashLoaderTest, TheSwitchComesInTheFrameAllThreeAreLoadedWithOneFlagCounted) {
    TitleData::loaded = PlayerProfile::loaded = Catalog::loaded = true;
    engine.Step(kDt);
    EXPECT_TRUE(loader->sceneRequested());
    EXPECT_EQ(loader->progressValue, 0.25f) << "the bar need not be full when the menu replaces the screen";
    // The single quarter counted is the profile's, which comes ahead of the title data and the
    // catalog raised in the same frame.
    EXPECT_TRUE(loader->profile);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(SplashLoaderTest, ThePendingSwitchAndEachMissingFlagHoldTheScreen) {
    struct Case {
        bool title, profile, catalog, forcing;
    };
    // The first three rows each lack one flag; the last has them all and is held by the pending
    // social sign-in alone.
    const Case holding[] = {
        {false, true, true, false}, {true, false, true, false}, {true, true, false, false}, {true, true, true, true}};
    // One loader goes through all rows. By the second row it has counted all three flags, yet the
    // missing profile still holds the screen, so the switch goes by the flags' present values and
    // not by what was counted.
    for (const Case& c : holding) {
        TitleData::loaded = c.title;
        PlayerProfile::loaded = c.profile;
        Catalog::loaded = c.catalog;
        MyProfile::forcingSocialLogin = c.forcing;
        for (int i = 0; i < 5; ++i) engine.Step(kDt);
        EXPECT_EQ(menuLoads, 0);
    }
    // The last row left everything loaded, so lowering this flag is enough for the switch in the
    // next frame.
    MyProfile::forcingSocialLogin = false;
    engine.Step(kDt);
    EXPECT_EQ(menuLoads, 1);
}

}  // namespace
}  // namespace drennvale
