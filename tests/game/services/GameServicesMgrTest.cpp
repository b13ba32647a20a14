/*
 * These tests drive the platform sign-in sequence through GameServicesMgr and its button, with
 * scripted platform and HTTP answers. A sign-in authenticates, checks the identity token over HTTP
 * to get the user id, asks for a server code to use as login key, and then fires
 * onSocialInfoReady. Each step runs only if the one before it succeeded, so the tests stop the
 * sequence at each point and look at what was left behind. The user id and login key are static,
 * and the KeySG preference remembers whether the player is signed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/services/GameServicesButton.h"
#include "tests/game/services/ServicesFixture.h"

namespace drennvale {
namespace {

constexpr const char* kTokenInfo = "/oauth2/v3/tokeninfo";

class GameServicesMgrTest : public testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        // The ids are copied at the moment of the callback, so a test can prove that both were
        // already set when the profile was told, not merely later.
        MyProfile::onSocialInfoReady = [this] {
            ++ready;
            readyUserId = GameServicesMgr::userId;
            readyKey = GameServicesMgr::loginKey;
        };
        manager = engine::GameObject::Create("GameServicesMgr")->AddComponent<GameServicesMgr>();
        manager->debug = true;
        // This is the default token answer: its sub field becomes the user id, so a plain sign-in
        // ends with 1234. Tests that need another answer clear it or swap the transport.
        http->Answer(kTokenInfo, 200, R"({"sub":"1234","aud":"drennvale"})");
    }

    // The background is a separate component that has to be assigned by hand, because the button
    // recolours it when the connection state changes.
    GameServicesButton* MakeButton() {
        engine::GameObject* object = engine::GameObject::Create("GameServicesButton");
        auto* background = object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<GameServicesButton>();
        button->buttonBackground = background;
        return button;
    }

    // Seeding both static ids lets a test tell kept, cleared and replaced values apart.
    void SetIds(const std::string& user, const std::string& key) {
        GameServicesMgr::userId = user;
        GameServicesMgr::loginKey = key;
    }

    GameServicesMgr* manager = nullptr;
    int ready = 0;
    std::string readyUserId, readyKey;
};

// The button acts on the platform's state: already authenticated means a click signs out. Both ids
// and the stored flag go with it.
TEST_F(GameServicesMgrTest, TheButtonWhileSignedInSignsOutAndClearsBothIds) {
    gameServices->authenticated = true;
    SetIds("old-user", "old-key");
    GameServicesButton* button = MakeButton();
    button->OnClickGameServices();
    EXPECT_EQ(gameServices->signOuts, 1);
    EXPECT_EQ(GameServicesMgr::userId, "");
    EXPECT_EQ(GameServicesMgr::loginKey, "");
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 0);
}

// A click while signed out walks the full path: authentication, one token request, then the code.
// Configure heads the list because the manager makes that call as it wakes, before the click.
TEST_F(GameServicesMgrTest, TheButtonWhileSignedOutRunsTheWholeSequence) {
    gameServices->defaultCode = "code-1";
    MakeButton()->OnClickGameServices();
    Frames(10);
    EXPECT_EQ(gameServices->calls, (std::vector<std::string>{"Configure", "Authenticate", "GetAnotherServerAuthCode"}));
    EXPECT_TRUE(gameServices->lastReauthenticate);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(engine::UrlPath(http->requests()[0].url), "/oauth2/v3/tokeninfo?id_token=fake-id-token");
    EXPECT_EQ(ready, 1);
    // The user id comes from the sub field of the token answer and the key from the server code,
    // two separate steps that must both be finished before the callback.
    EXPECT_EQ(readyUserId, "1234");
    EXPECT_EQ(readyKey, "code-1");
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 1);
    EXPECT_EQ(gameServices->config.scopes, (std::vector<std::string>{"profile"}));
    EXPECT_TRUE(gameServices->config.requestServerAuthCode && gameServices->config.requestIdToken);
}

// Logout does nothing when the platform reports no one signed in, so the ids stay, in contrast to
// the sign-out through the button above.
TEST_F(GameServicesMgrTest, LogoutWhileSignedOutKeepsBothIds) {
    SetIds("old-user", "old-key");
    manager->Logout();
    EXPECT_EQ(GameServicesMgr::userId, "old-user");
    EXPECT_EQ(GameServicesMgr::loginKey, "old-key");
    EXPECT_EQ(gameServices->signOuts, 0);
}

TEST_F(GameServicesMgrTest, TheTokenAnswerDecidesTheUserIdAndWhetherTheSequenceGoesOn) {
    struct Case {
        const char* body;
        int status;
        const char* userId;  // after the sequence
        bool codeAsked;
        const char* logged;
    };
    // A non-empty error_description stops the sequence whatever the status, even with 200, and
    // keeps the old user id. An empty one counts as no error. An answer without sub is accepted
    // too: the user id becomes empty and the code is still asked for.
    const Case cases[] = {
        {R"({"sub":"777","error_description":""})", 200, "777", true, nullptr},
        {R"({"error_description":"Invalid Value"})", 200, "old-user", false, "Invalid Value"},
        {R"({"error_description":"Token expired"})", 400, "old-user", false, "Token expired"},
        {R"({"aud":"drennvale"})", 200, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A round that succeeds leaves the platform authenticated, so the state, the recorded
        // calls and the ids are put back before each login.
        gameServices->authenticated = false;
        gameServices->calls.clear();
        SetIds("old-user", "old-key");
        // A fresh transport drops the answers and requests of the round before. The fixture's
        // pointer and the global transport have to change together, or the script would go to one
        // that is not in use.
        http = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(http);
        http->Answer(kTokenInfo, c.status, c.body);
        engine::LogCapture log;
        manager->Login();
        Frames(10);
        EXPECT_EQ(GameServicesMgr::userId, c.userId);
        const bool asked =
            std::count(gameServices->calls.begin(), gameServices->calls.end(), "GetAnotherServerAuthCode") == 1;
        EXPECT_EQ(asked, c.codeAsked);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(std::string("GameServicesMgr> ") + c.logged));
        }
        // The running flag must drop on success and on failure alike, otherwise the next round's
        // Login would be refused as already under way.
        EXPECT_FALSE(manager->loginRunning());
    }
}

// The first address refuses and the second answers, so two requests are made and the sign-in still
// completes. The first host ends in a slash and the second does not, yet both URLs have just one
// slash before the path.
TEST_F(GameServicesMgrTest, TheTokenCheckAsksTheIdentityAddressesInTurnWhileNoneAnswers) {
    GameServicesMgr::tokenInfoHosts = {"http://first.test/", "http://second.test"};
    // The default answer from SetUp has to go first, or it could be served in place of the
    // scripted refusal.
    http->ClearAnswers(kTokenInfo);
    http->Fail(kTokenInfo, engine::HttpFailure::Refused);
    http->Answer(kTokenInfo, 200, R"({"sub":"4321"})");
    manager->Login();
    Frames(10);
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[0].url, "http://first.test/oauth2/v3/tokeninfo?id_token=fake-id-token");
    EXPECT_EQ(http->requests()[1].url, "http://second.test/oauth2/v3/tokeninfo?id_token=fake-id-token");
    EXPECT_EQ(GameServicesMgr::userId, "4321");
    EXPECT_EQ(ready, 1);

    // No address answers: the check fails and the sequence stops before the code.
    gameServices->authenticated = false;
    gameServices->calls.clear();
    http->ClearAnswers(kTokenInfo);
    http->Fail(kTokenInfo, engine::HttpFailure::Refused);
    engine::LogCapture log;
    manager->Login();
    Frames(10);
    EXPECT_TRUE(log.Contains("GameServicesMgr> token check: no answer"));
    // This is still the id from the successful first half: a failed check does not touch it.
    EXPECT_EQ(GameServicesMgr::userId, "4321");
    EXPECT_EQ(std::count(gameServices->calls.begin(), gameServices->calls.end(), "GetAnotherServerAuthCode"), 0);
}

// An empty code is a failure, not a key. The old login key stays and the profile is not told.
TEST_F(GameServicesMgrTest, AnEmptyCodeFailsWithInvalidTokenAndKeepsTheOldKey) {
    SetIds("old-user", "old-key");
    gameServices->codes.push_back("");
    engine::LogCapture log;
    manager->Login();
    Frames(10);
    EXPECT_TRUE(log.Contains("GameServicesMgr> invalid token"));
    EXPECT_EQ(GameServicesMgr::loginKey, "old-key");
    EXPECT_EQ(ready, 0);
}

// The stored flag goes to 1 as soon as the login starts and back to 0 when the platform refuses.
// Without authentication there is no token, so no HTTP request is made.
TEST_F(GameServicesMgrTest, ARefusedSignInFailsWithLoginFailedAndStoresZero) {
    gameServices->authenticateResults.push_back(false);
    engine::LogCapture log;
    manager->Login();
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 1);  // written before the platform answers
    Frames(10);
    EXPECT_TRUE(log.Contains("GameServicesMgr> login failed"));
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 0);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(GameServicesMgrTest, AnEnabledButtonNoticesAPlatformSignOutWithinHalfASecondAndClearsBothIds) {
    gameServices->authenticated = true;
    GameServicesButton* button = MakeButton();
    // One frame lets the button take in the signed-in state, so that the later sign-out is a
    // change it can notice.
    Frames(1);
    PrefsWrapper::SetInt(GameServicesMgr::KeySG, 1);
    SetIds("user", "key");
    // This sign-out happens on the platform's side without passing through the manager, so only
    // polling can discover it.
    gameServices->SignOutFromPlatform();
    Seconds(0.5);
    EXPECT_FALSE(button->connected);
    EXPECT_EQ(GameServicesMgr::userId, "");
    EXPECT_EQ(GameServicesMgr::loginKey, "");
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 0);
    EXPECT_EQ(button->buttonBackground->color(), button->disconnectedColor);
}

// With no button the manager's own slower check does the work. After 9.9 s the ids are untouched,
// and by 10.1 s they are cleared and the flag is 0.
TEST_F(GameServicesMgrTest, WithoutAButtonDetectLogoutNoticesAPlatformSignOutWithinTenSeconds) {
    gameServices->authenticated = true;
    PrefsWrapper::SetInt(GameServicesMgr::KeySG, 1);
    SetIds("user", "key");
    engine::LogCapture log;
    gameServices->SignOutFromPlatform();
    Seconds(9.9);
    EXPECT_EQ(GameServicesMgr::userId, "user");
    Seconds(0.2);
    EXPECT_EQ(GameServicesMgr::userId, "");
    EXPECT_EQ(GameServicesMgr::loginKey, "");
    EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), 0);
    EXPECT_TRUE(log.Contains("auto login disabled"));
}

// On a platform without these game services the button switches its own object off.
TEST_F(GameServicesMgrTest, OnAnotherPlatformTheButtonHidesItself) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    GameServicesButton* button = MakeButton();
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(GameServicesMgrTest, ASecondSequenceDuringTheFirstDoesNothing) {
    // Held answers keep the first login waiting, so the second call really overlaps it. One
    // pending answer shows that the second never reached the platform.
    gameServices->HoldAnswers(true);
    engine::LogCapture log;
    manager->Login();
    manager->Login();
    EXPECT_TRUE(log.Contains("GameServicesMgr> a sign-in is already under way"));
    EXPECT_EQ(gameServices->pendingCount(), 1);
    // Holding ends before the release, so the later steps of the sequence are answered without
    // further help.
    gameServices->HoldAnswers(false);
    gameServices->ReleaseNext();
    Frames(10);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(std::count(gameServices->calls.begin(), gameServices->calls.end(), "Authenticate"), 1);
}

TEST_F(GameServicesMgrTest, NoLogLineHoldsTheTokenTheCodeOrTheAdvertisingId) {
    const std::string token = "secret-id-token-5f1c";
    const std::string code = "secret-auth-code-9a2e";
    const std::string advertisingId = "secret-advertising-id-77b0";
    gameServices->idToken = token;
    // The codes are used up in order: the first login gets the real one and completes, the second
    // gets the empty one and stops there. The third fails at the token check before any code is
    // asked.
    gameServices->codes = {code, ""};
    advertising->id = advertisingId;
    engine::LogCapture log;
    // With every step logged: a whole sequence, one stopped at the code, one stopped at the token check.
    manager->Login();
    Frames(10);
    // This proves that the secret really passed through the manager. Without it the search below
    // could succeed simply because nothing had happened, and the two asserts before the loop serve
    // the same purpose.
    ASSERT_EQ(GameServicesMgr::loginKey, code);
    gameServices->authenticated = false;
    manager->Login();
    Frames(10);
    gameServices->authenticated = false;
    http->ClearAnswers(kTokenInfo);
    http->Answer(kTokenInfo, 400, R"({"error_description":"Invalid Value"})");
    manager->Login();
    Frames(10);
    MyAnalytics::TrackAdvertisingId();
    Frames(3);
    ASSERT_EQ(backend->writePlayerEvent.requests.size(), 1u);
    ASSERT_FALSE(log.entries().empty());
    for (const auto& entry : log.entries()) {
        for (const std::string& secret : {token, code, advertisingId})
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
}

// The first manager stays the instance, and the second goes away before configuring the platform
// again, so Configure is counted once.
TEST_F(GameServicesMgrTest, ASecondManagerDestroysItself) {
    engine::GameObject* second = engine::GameObject::Create("GameServicesMgr");
    second->AddComponent<GameServicesMgr>();
    EXPECT_EQ(GameServicesMgr::Instance(), manager);
    EXPECT_EQ(std::count(gameServices->calls.begin(), gameServices->calls.end(), "Configure"), 1);
}

}  // namespace
}  // namespace drennvale
