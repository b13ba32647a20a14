// The start-up scene as it ships: the monitor, the profile service, the title data, the catalog and the
// start-up screen, against the scripted backend and scripted connection pages.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/StartupScene.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Time.h"
#include "game/account/SplashLoader.h"
#include "game/data/Catalog.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale {
namespace {

// Replaces the menu with a scene that only counts its loads and notes the frame, so a test can
// tell whether, when and how often the start-up screen moves on.
class StartupSceneTest : public testing::AccountTest {
protected:
    void SetUp() override {
        // Comes first because the lines below already use `backend`.
        AccountTest::SetUp();
        backend->SetDefaultCatalog(testing::DecodeFixture<platform::GetCatalogItemsResult>("catalog.json"));
        // The scripted client reads as signed in throughout (the catalog waits for it); the first start
        // signs in as a restart does.
        backend->loggedIn = true;
        MyProfile::restarting = true;
        engine::SceneManager::Register(1, "Menu", [this] {
            ++menuLoads;
            menuFrame = engine::Time::frameCount();
        });
    }
    void TearDown() override {
        // Both objects go before the base teardown, and immediately, since no further frame runs
        // to carry out a delayed destroy. Either may be absent, hence the checks.
        if (Catalog* catalog = Catalog::Instance()) engine::Object::DestroyImmediate(catalog->gameObject());
        if (TitleData* title = TitleData::Instance()) engine::Object::DestroyImmediate(title->gameObject());
        AccountTest::TearDown();
    }

    // The shipped start-up scene, loaded in place of the test's own.
    void LoadStartup() {
        content::RegisterStartupScene({{"http://pages.test/"}});
        engine::SceneManager::LoadScene(0);
        // The requested scene is loaded during a step, so nothing can be looked up before this
        // one.
        engine.Step(kDt);
    }
    // Looked up on each call, because reloading the scene replaces the loader.
    SplashLoader* Loader() const { return engine.FindObjectOfType<SplashLoader>(); }
    int SignIns() const { return static_cast<int>(backend->loginWithAndroidDeviceID.requests.size()); }

    int menuLoads = 0;
    int menuFrame = -1;
};

TEST_F(StartupSceneTest, WithoutNetworkTheBarWaitsAndItsFirstQuarterIsTheConnection) {
    // Earlier answers are dropped first so that the 503 is the one served.
    pages->ClearAnswers("/status.html");
    pages->Answer("/status.html", 503, "down");
    LoadStartup();
    SplashLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    StepSeconds(4);
    // With no connection even the first quarter stays empty, and no sign-in is tried.
    EXPECT_EQ(loader->progressValue, 0.0f);
    EXPECT_EQ(loader->progress->fillAmount(), 0.0f);
    EXPECT_EQ(SignIns(), 0);

    pages->ClearAnswers("/status.html");
    pages->Answer("/status.html", 200, "ok");
    while (!ConnectionStatus::connected && engine::Time::frameCount() < 2000) engine.Step(kDt);
    // One further step lets the loader notice the connection. The frame limit above ends the wait
    // if it never comes, and the checks below then fail instead of hanging.
    engine.Step(kDt);
    EXPECT_TRUE(loader->connected);
    EXPECT_FALSE(loader->profile);
    // The connection alone is worth 0.25, as the profile has not arrived yet.
    EXPECT_EQ(loader->progressValue, 0.25f);

    StepSeconds(3);
    EXPECT_EQ(SignIns(), 1);
    EXPECT_EQ(menuLoads, 1) << "signed in, title data, profile and catalog: the menu scene";
    EXPECT_TRUE(Catalog::loaded);
    EXPECT_TRUE(PlayerProfile::loaded);
}

TEST_F(StartupSceneTest, TheMenuLoadsInTheFirstFrameThatSeesAllThreeLoaded) {
    LoadStartup();
    int allSince = -1;  // the first frame that began with all three loaded
    for (int frame = 0; frame < 500 && menuLoads == 0; ++frame) {
        // Read before the step, so these are the values the coming frame begins with; its number
        // is the current count plus one. The first such frame is kept.
        if (allSince < 0 && TitleData::loaded && PlayerProfile::loaded && Catalog::loaded)
            allSince = engine::Time::frameCount() + 1;
        engine.Step(kDt);
    }
    ASSERT_EQ(menuLoads, 1);
    EXPECT_EQ(menuFrame, allSince) << "asked for in that frame and loaded at its end";
    StepSeconds(1);
    EXPECT_EQ(menuLoads, 1) << "asked for once";
}

TEST_F(StartupSceneTest, APendingPlatformSwitchHoldsTheScreenWithEverythingLoaded) {
    LoadStartup();
    StepSeconds(0.5);
    ASSERT_TRUE(ConnectionStatus::connected);
    // The switch is pending from the moment it is asked for until the next sign-in goes on.
    while (!(TitleData::loaded && PlayerProfile::loaded && Catalog::loaded) && engine::Time::frameCount() < 500) {
        MyProfile::forcingSocialLogin = true;
        engine.Step(kDt);
    }
    // Set once more, since the last step may have let a sign-in clear it.
    MyProfile::forcingSocialLogin = true;
    StepSeconds(2);
    EXPECT_EQ(menuLoads, 0);
    // The bar is full, so the pending switch alone holds back the menu. Clearing it below releases
    // the menu within one frame.
    EXPECT_EQ(Loader()->progressValue, 1.0f);
    MyProfile::forcingSocialLogin = false;
    engine.Step(kDt);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupSceneTest, WithoutAProgressImageTheScreenStillSwitches) {
    LoadStartup();
    SplashLoader* loader = Loader();
    // The image disappears under a running loader, which must go on loading without a bar to fill.
    engine::Object::DestroyImmediate(loader->progress->gameObject());
    StepSeconds(3);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupSceneTest, AReloadedStartupSceneKeepsTheSurvivingServicesProfile) {
    LoadStartup();
    StepSeconds(3);
    ASSERT_EQ(menuLoads, 1);
    // Kept to compare identity: the reloaded scene brings its own service, and the first one has
    // to win.
    MyProfile* service = MyProfile::Instance();
    ASSERT_NE(service, nullptr);

    engine::SceneManager::LoadScene(0);
    engine.Step(kDt);
    EXPECT_EQ(MyProfile::Instance(), service) << "the surviving service stays registered";
    EXPECT_TRUE(PlayerProfile::loaded) << "a duplicate's destroy step leaves the loaded profile alone";
    StepSeconds(2);
    // Still the first sign-in, because the loaded profile was kept.
    EXPECT_EQ(SignIns(), 1);
    EXPECT_EQ(menuLoads, 2) << "the new start-up screen finds everything loaded";
}

TEST_F(StartupSceneTest, ARestartThatRemovesTheServiceSignsInAgain) {
    LoadStartup();
    StepSeconds(3);
    ASSERT_EQ(menuLoads, 1);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<MyProfile> before = MyProfile::Instance();
    ConnectionStatus::Instance()->Restart();
    // Restart() clears the profile at once, before any frame is stepped.
    EXPECT_FALSE(PlayerProfile::loaded);
    StepSeconds(4);
    EXPECT_FALSE(before) << "the restart removed the service";
    ASSERT_NE(MyProfile::Instance(), nullptr);
    EXPECT_EQ(SignIns(), 2);
    EXPECT_TRUE(PlayerProfile::loaded);
    EXPECT_TRUE(Catalog::loaded);
    // One catalog request for each of the two sign-ins, so the restart fetches it again.
    EXPECT_EQ(backend->catalogRequests().size(), 2u);
    EXPECT_EQ(menuLoads, 2);
}

}  // namespace
}  // namespace drennvale
