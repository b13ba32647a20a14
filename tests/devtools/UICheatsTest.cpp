// The cheats panel as the menu scene places it, with the profile reset against the scripted backend and
// the connection monitor that starts the game over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "game/services/ConnectionStatus.h"
#include "game/ui/UINetworkWait.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::ConnectionStatus;
using drennvale::PlayerProfile;

class UICheatsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The pages the connection monitor asks for are answered from this script. The transport
        // is installed before the monitor is created, so that no request of it goes to a real
        // network.
        pages = std::make_shared<engine::ScriptedHttpTransport>();
        pages->Answer("/status.html", 200, "ok");
        pages->Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
        engine::Http::SetTransport(pages);
        // The start-up scene is registered as a bare counter, so a restart can be counted without
        // building that scene.
        engine::SceneManager::Register(0, "Start", [this] { ++startLoads; });
        engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>()->hosts = {
            "http://pages.test/"};
        SignedIn();
        LoadMenu();
        // The key is a marker: whether it is still there later tells if the preferences were
        // emptied. It is set after the menu has loaded.
        engine::PlayerPrefs::SetInt("tutorial", 3);
    }
    void TearDown() override {
        // The monitor goes first, while the scripted transport is still installed. It may already
        // be missing, hence the check.
        if (ConnectionStatus* monitor = ConnectionStatus::Instance())
            engine::Object::DestroyImmediate(monitor->gameObject());
        engine::Http::SetTransport(nullptr);
        MenuFixture::TearDown();
    }
    // The same button opens and closes the panel, so a second call closes it again.
    void OpenCheats() {
        ASSERT_TRUE(Tap("DevTools/Cheats/btnCheats"));
        Frames(1);
    }
    static bool Waiting() { return drennvale::UINetworkWait::Instance()->shown(); }

    std::shared_ptr<engine::ScriptedHttpTransport> pages;
    int startLoads = 0;
};

TEST_F(UICheatsTest, ThePanelsListedObjectsAreOffAfterItWakesAndItsButtonOpensAndClosesThem) {
    EXPECT_FALSE(Find("DevTools/Cheats/buttons")->activeSelf());
    OpenCheats();
    EXPECT_TRUE(Find("DevTools/Cheats/buttons")->activeSelf());
    OpenCheats();
    EXPECT_FALSE(Find("DevTools/Cheats/buttons")->activeSelf());
}

TEST_F(UICheatsTest, TheResetWaitsBehindTheOverlayAndOnSuccessEmptiesThePreferencesAndRestarts) {
    OpenCheats();
    // Holding the answers keeps the request open, so that the overlay and the untouched
    // preferences can be checked before the server has replied.
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(engine::Json::parse(R"({"success": true})"));
    ASSERT_TRUE(Tap("DevTools/Cheats/buttons/btnRemoveProfile"));
    Frames(1);
    EXPECT_TRUE(Waiting());
    ASSERT_EQ(backend->executeCloudScript.requests.size(), 1u);
    EXPECT_EQ(backend->executeCloudScript.requests[0].FunctionName, "resetProfile");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("tutorial")) << "nothing is deleted before the server confirms";
    // Only now does the queued success arrive. The two frames after it cover the deletion, the
    // restart and the removal of the overlay.
    ReleaseAnswers();
    Frames(2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("tutorial"));
    EXPECT_EQ(startLoads, 1) << "the game starts over in the start-up scene";
    EXPECT_FALSE(Waiting());
}

TEST_F(UICheatsTest, ARefusedOrFailedResetDeletesNothingAndTakesTheOverlayOff) {
    OpenCheats();
    // Both passes run in the same menu with the panel left open, which works because neither
    // outcome may change anything. The start counter is not reset between them, so its 0 covers
    // both.
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "the call failed" : "the server refused");
        backend->HoldAnswers(true);
        // A refusal is a call that succeeds and carries success false, while a failure is an error
        // without a result. The two reach the game by different ways and have to end alike.
        if (failed)
            backend->executeCloudScript.QueueError(1500);
        else
            backend->QueueCloudScriptResult(engine::Json::parse(R"({"success": false})"));
        ASSERT_TRUE(Tap("DevTools/Cheats/buttons/btnRemoveProfile"));
        Frames(1);
        EXPECT_TRUE(Waiting());
        ReleaseAnswers();
        Seconds(1);
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("tutorial"));
        EXPECT_TRUE(PlayerProfile::loaded);
        EXPECT_EQ(startLoads, 0);
    }
}

TEST_F(UICheatsTest, TheCurrencyAndLevelCheatsDoNothing) {
    OpenCheats();
    // The values are copied before the taps, since the profile's fields are static and would show
    // only the latest state.
    const int sc = PlayerProfile::sc;
    const int hc = PlayerProfile::hc;
    const auto xp = PlayerProfile::xp;
    // The taps themselves have to succeed, otherwise an unchanged profile could just mean that a
    // button was missed.
    for (const char* path : {"DevTools/Cheats/buttons/btnAddCurrency", "DevTools/Cheats/buttons/btnLevelUp"})
        EXPECT_TRUE(Tap(path)) << path;
    Seconds(0.5f);
    // No request may go out either, which rules out a change that the server would make later.
    EXPECT_TRUE(backend->executeCloudScript.requests.empty());
    EXPECT_EQ(PlayerProfile::sc, sc);
    EXPECT_EQ(PlayerProfile::hc, hc);
    EXPECT_EQ(PlayerProfile::xp, xp);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace content
