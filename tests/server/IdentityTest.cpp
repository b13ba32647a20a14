/*
 * Drives the game's platform sign-in against the in-process server, from the login button through
 * token check and authorisation code to account linking. A sign-in leaves its results in static
 * members of GameServicesMgr, where the tests read the user id and the latest code. The fixture's
 * helpers step frames until such work has ended, so a test reads those members after a helper has
 * returned. Codes are single use, so a step that must reach the linking rules fetches a new one
 * first. Moving the server's clock makes codes and tokens expire without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/account/MyProfile.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "tests/server/ServerFixture.h"

namespace drennvale {
namespace {

class IdentityTest : public testing::ServerTest {
protected:
    // The base set-up comes first because it starts the server whose address the platform user and
    // the token check need. The static state is reset before the components are created, so
    // nothing from an earlier test reaches them.
    void SetUp() override {
        ServerTest::SetUp();
        GameServicesMgr::Reset();
        MyAnalytics::Reset();
        UsePlatformUser("tester");
        GameServicesMgr::tokenInfoHosts = {http->address()};
        engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        MyProfile::onSocialInfoReady = [this] { ++ready; };
        manager = engine::GameObject::Create("GameServicesMgr")->AddComponent<GameServicesMgr>();
    }
    // Installed services and static state go while the server is still up; the base class then
    // stops it and deletes its folder.
    void TearDown() override {
        platform::GameServicesClient::Install(nullptr);
        platform::AdvertisingIdService::Install(nullptr);
        platform::AnalyticsService::Install(nullptr);
        GameServicesMgr::Reset();
        MyAnalytics::Reset();
        ServerTest::TearDown();
    }

    // Installing replaces the current platform user. The pointer is kept as well, because tests
    // ask it for its raw token.
    void UsePlatformUser(const std::string& name) {
        platformUser = std::make_shared<platform::DesktopGameServices>(http->address(), name);
        platform::GameServicesClient::Install(platformUser);
    }
    // The button's whole sequence; true once the account's hook heard of it.
    bool SignInToPlatform() {
        // Waits for both the hook and the end of the login, for at most 200 frames. Comparing with
        // before + 1 also fails a sign-in that calls the hook twice.
        const int before = ready;
        manager->Login();
        for (int i = 0; i < 200 && (ready == before || manager->loginRunning()); ++i) Frame();
        return ready == before + 1;
    }
    // Steps until the task ends; whether it succeeded.
    bool Finish(engine::Task<void> task) {
        // At 0.02 seconds a frame, 500 frames are 10 simulated seconds. A task that is still
        // running then counts as a failure, just like one that ended with an exception.
        for (int i = 0; i < 500 && !task.isCompleted(); ++i) Frame();
        return task.isCompleted() && !task.isFaulted();
    }
    // GetToken leaves the code in the static loginKey, so each call overwrites the previous code.
    // A test that needs an older one must copy it first.
    std::string FreshCode() {
        EXPECT_TRUE(Finish(manager->GetToken()));
        return GameServicesMgr::loginKey;
    }
    // Returns 0 when the link was made, otherwise the backend's error code.
    int Link(const std::string& code, bool force) {
        platform::LinkGoogleAccountRequest request;
        request.ServerAuthCode = code;
        request.ForceLink = force;
        return CodeOf(BackendUtils::LinkGoogleAccount(request));
    }
    // Gives an empty string both when the lookup fails and when it finds nobody.
    std::string LinkedPlayer(const std::string& googleId) {
        auto ids = Await(BackendUtils::GetBackendIDsFromGoogleIDs({{googleId}}));
        return ids && !ids->Data.empty() ? ids->Data[0].BackendPlayerId : std::string();
    }
    engine::HttpResponse TokenInfo(const std::string& token) {
        engine::HttpRequest request;
        request.url = http->address() + "/oauth2/v3/tokeninfo?id_token=" + token;
        auto response = Await(engine::Http::SendAsync(request));
        return response.value_or(engine::HttpResponse{});
    }

    GameServicesMgr* manager = nullptr;
    std::shared_ptr<platform::DesktopGameServices> platformUser;
    int ready = 0;
};

TEST_F(IdentityTest, APlatformUserSignsInChecksTheTokenGetsACodeAndLinksSignsInAndMoves) {
    engine::LogCapture log;
    ASSERT_TRUE(SignInToPlatform());
    const std::string sub = server::Backend::PlatformUserId("tester");
    EXPECT_EQ(GameServicesMgr::userId, sub);
    const std::string firstCode = GameServicesMgr::loginKey;
    ASSERT_EQ(firstCode.size(), 64u);
    const std::string token = platformUser->IdToken();

    const platform::LoginResult a = SignInDevice("device-a");
    EXPECT_EQ(Link(firstCode, false), 0);
    EXPECT_EQ(LinkedPlayer(sub), a.PlayerId);
    EXPECT_EQ(Link(firstCode, false), 1026) << "a used code";

    const platform::LoginResult b = SignInDevice("device-b");
    // The code is new, so the refusal comes from the existing link to player a and not from a used
    // code. The next check shows that the link stayed where it was.
    EXPECT_EQ(Link(FreshCode(), false), 1012) << "linked to another player";
    EXPECT_EQ(LinkedPlayer(sub), a.PlayerId);
    // loginKey still holds the code the refused link was sent with; no new one has been fetched
    // since.
    const std::string secondCode = GameServicesMgr::loginKey;
    EXPECT_NE(secondCode, firstCode);
    // The same request with force moves the link from player a to player b.
    EXPECT_EQ(Link(FreshCode(), true), 0);
    EXPECT_EQ(LinkedPlayer(sub), b.PlayerId);

    platform::LoginWithGoogleAccountRequest signIn;
    signIn.ServerAuthCode = FreshCode();
    auto signedIn = Await(BackendUtils::LoginWithGoogleAccount(signIn));
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->PlayerId, b.PlayerId);
    EXPECT_FALSE(signedIn->NewlyCreated);
    // Sending the identical request again fails, because the successful sign-in above used up its
    // code.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithGoogleAccount(signIn)), 1026);

    // Nothing secret in any log line of the game or of the server.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.text.find(token), std::string::npos) << entry.text;
        for (const std::string& code : {firstCode, secondCode, GameServicesMgr::loginKey, signIn.ServerAuthCode})
            EXPECT_EQ(entry.text.find(code), std::string::npos) << entry.text;
    }
}

TEST_F(IdentityTest, UnknownAndExpiredCodesAnswer1026AndAnUnlinkedUserWithoutCreationIsNotFound) {
    ASSERT_TRUE(SignInToPlatform());
    platform::LoginWithGoogleAccountRequest request;
    request.ServerAuthCode = "0123";
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithGoogleAccount(request)), 1026);
    request.ServerAuthCode = GameServicesMgr::loginKey;
    request.CreateAccount = false;
    // The code is valid here, so the lookup gets as far as the missing link and answers 1001.
    // Repeating the request then shows that even this failure spent the code.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithGoogleAccount(request)), 1001);
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithGoogleAccount(request)), 1026) << "used up by the failed sign-in";

    const std::string code = FreshCode();
    // Six minutes, 360,000 ms, pass on the server after the code was issued.
    backend->SetClockOffset(6 * 60 * 1000);
    request.ServerAuthCode = code;
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithGoogleAccount(request)), 1026) << "expired";
    // The clock goes back before the next code is fetched, so that code is issued and redeemed at
    // the same time.
    backend->SetClockOffset(0);

    request.ServerAuthCode = FreshCode();
    request.CreateAccount = true;
    auto created = Await(BackendUtils::LoginWithGoogleAccount(request));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->NewlyCreated);
}

TEST_F(IdentityTest, TheTokenRequestRejectsAForgedAndAnExpiredToken) {
    ASSERT_TRUE(SignInToPlatform());
    const std::string token = platformUser->IdToken();
    engine::HttpResponse good = TokenInfo(token);
    EXPECT_EQ(good.status, 200);
    EXPECT_NE(good.body.find(server::Backend::PlatformUserId("tester")), std::string::npos);

    std::string forged = token;
    // Swaps the last character for a different one whatever it was: '0' becomes '1', anything else
    // becomes '0'. The length and the rest of the token stay as they were.
    forged.back() = forged.back() == '0' ? '1' : '0';
    engine::HttpResponse bad = TokenInfo(forged);
    EXPECT_EQ(bad.status, 400);
    EXPECT_NE(bad.body.find("\"error_description\":\"Invalid Value\""), std::string::npos);
    EXPECT_EQ(TokenInfo("v1.zz.00").status, 400);

    // Two hours, 7,200,000 ms. The offset stays in force to the end of the test, so the manager's
    // own check below meets it too.
    backend->SetClockOffset(2 * 3600 * 1000);
    engine::HttpResponse expired = TokenInfo(token);
    EXPECT_EQ(expired.status, 400);
    EXPECT_NE(expired.body.find("Token expired"), std::string::npos);
    // The game's check fails with the provider's text and keeps the old user id.
    GameServicesMgr::userId = "old";
    EXPECT_FALSE(Finish(manager->GetUserId()));
    EXPECT_EQ(GameServicesMgr::userId, "old");
}

TEST_F(IdentityTest, WithoutAPlatformUserTheSignInFails) {
    UsePlatformUser("");
    manager->debug = true;
    engine::LogCapture log;
    manager->Login();
    // A fixed number of frames, since the hook is expected to stay silent and SignInToPlatform
    // would run through all of its 200.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(log.Contains("GameServicesMgr> login failed"));
}

TEST_F(IdentityTest, TheEventsOfASignInAreStoredForThePlayer) {
    auto advertising = std::make_shared<platform::FakeAdvertisingId>();
    advertising->id = "ad-id-secret";
    platform::AdvertisingIdService::Install(advertising);
    platform::AnalyticsService::Install(std::make_shared<platform::FakeAnalytics>());
    engine::LogCapture log;
    const platform::LoginResult player = SignInDevice("device-events");
    MyAnalytics::TrackAdvertisingId();
    MyAnalytics::TrackNotificationEnabled(true);
    MyAnalytics::TrackAttribution(R"({"attribution":"organic"})");
    for (int i = 0; i < 10; ++i) Frame();
    std::vector<std::string> names;
    for (const auto& event : backend->PlayerEvents(player.PlayerId)) names.push_back(event.name);
    std::sort(names.begin(), names.end());  // the advertising identifier comes when the platform answers
    // Comparing the whole sorted list catches a missing event as well as one stored twice.
    EXPECT_EQ(names, (std::vector<std::string>{"advertising_id", "attribution", "notifications_enabled"}));
    EXPECT_FALSE(log.Contains("ad-id-secret"));
}

}  // namespace
}  // namespace drennvale
