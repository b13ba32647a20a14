// The backend sign-in of the profile service, against the scripted backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale {
namespace {

using platform::FakeBackendService;

// Counts requests as they are sent, taken from the lists the fake backend keeps per kind. A
// sign-in therefore counts even when it fails or its answer is still held, which the tests of
// retries and overlapping sign-ins rely on.
class SignInTest : public testing::AccountTest {
protected:
    int DeviceSignIns() const { return static_cast<int>(backend->loginWithAndroidDeviceID.requests.size()); }
    int PlatformSignIns() const { return static_cast<int>(backend->loginWithGoogleAccount.requests.size()); }
    int CustomSignIns() const { return static_cast<int>(backend->loginWithCustomID.requests.size()); }
    // The sum over the kinds catches a retry that changes kind, such as a social sign-in followed
    // by one by device identifier, and any extra request of an unexpected kind.
    int SignIns() const { return DeviceSignIns() + PlatformSignIns() + CustomSignIns(); }
};

TEST_F(SignInTest, AFirstStartReadsTheDeviceIdentifierAndCreatesTheAccount) {
    // The second argument is the number of reads that fail before the identifier is handed out.
    platform::DeviceBridge::SetPlatformDeviceId("android-first", 2);
    AddMonitor();
    AddProfile();
    StepSeconds(2);
    ASSERT_EQ(DeviceSignIns(), 1);
    const auto& request = backend->loginWithAndroidDeviceID.requests[0];
    EXPECT_EQ(request.AndroidDeviceId, "android-first");
    EXPECT_TRUE(request.CreateAccount);
    // Two failed reads and the one that succeeds make three; a higher count would mean reading
    // went on after a usable answer.
    EXPECT_EQ(platform::DeviceBridge::platformReadCount(), 3);
    EXPECT_EQ(MyProfile::sessionTicket, "ticket-A");
    EXPECT_EQ(PlayerProfile::id, "player-A");
    EXPECT_EQ(analytics->userIds, std::vector<std::string>{"player-A"});
    EXPECT_EQ(std::count(attribution->calls.begin(), attribution->calls.end(), "Start"), 1);
    EXPECT_TRUE(TitleData::loaded);
    EXPECT_TRUE(PlayerProfile::loaded);
    // Both busy flags must be down at the end of the start-up, while the account information stays
    // marked as ready.
    EXPECT_FALSE(MyProfile::Instance()->updatingEnergy);
    EXPECT_TRUE(MyProfile::Instance()->accountInfoReady);
    EXPECT_FALSE(MyProfile::Instance()->signingIn());
}

// The reads stop at the first non-empty identifier, and the engine's identifier is taken only once
// the fifth read has given nothing.
TEST_F(SignInTest, TheDeviceIdentifierFallsBackToTheEnginesAfterFiveFailedOrEmptyReads) {
    struct Case {
        std::optional<std::string> platformId;
        int failing;
        std::string expected;
        int reads;
    };
    // An empty text is treated like a missing one, so both use up all five reads. With four
    // failing reads the fifth still succeeds, which is the last chance before the fallback; with
    // none failing one read is enough.
    const Case cases[] = {{std::nullopt, 0, "engine-device-1", 5},
                          {"", 0, "engine-device-1", 5},
                          {"android-late", 4, "android-late", 5},
                          {"android-now", 0, "android-now", 1}};
    for (const Case& c : cases) {
        // The read count is compared exactly in each case, so it has to start from zero again.
        platform::DeviceBridge::Reset();
        platform::DeviceBridge::SetDeviceUniqueIdentifier("engine-device-1");
        platform::DeviceBridge::SetPlatformDeviceId(c.platformId, c.failing);
        EXPECT_EQ(MyProfile::GetDeviceId(0), c.expected);
        EXPECT_EQ(platform::DeviceBridge::platformReadCount(), c.reads);
    }
}

TEST_F(SignInTest, AStoredIdentifierIsUsedAsItIs) {
    // Stored before the start, because the service picks its identifier while it signs in.
    PrefsWrapper::SetString("deviceId", "adopted-7");
    StartSignedIn();
    ASSERT_EQ(DeviceSignIns(), 1);
    EXPECT_EQ(backend->loginWithAndroidDeviceID.requests[0].AndroidDeviceId, "adopted-7");
}

TEST_F(SignInTest, NoSignInUntilTheMonitorReportsTheServersReachable) {
    // The page's earlier answers are dropped first, so that the monitor can only meet the 503.
    pages->ClearAnswers("/status.html");
    pages->Answer("/status.html", 503, "down");
    AddMonitor();
    AddProfile();
    StepSeconds(3);
    EXPECT_EQ(SignIns(), 0);
    pages->ClearAnswers("/status.html");
    pages->Answer("/status.html", 200, "ok");
    // Nothing here prompts the monitor, so the wait has to span its own next check of the page and
    // the sign-in that follows it.
    StepSeconds(12);
    EXPECT_EQ(SignIns(), 1);
}

// Each kind against each failure: the screen, the retry, the kind of the retry and the stored identifier.
TEST_F(SignInTest, EachKindRecoversFromEachFailureAsItsTableSays) {
    struct Failure {
        const char* name;
        int code;
    };
    const Failure failures[] = {{"banned", 1002},
                                {"auth code", 1026},
                                {"backend error", 1500},
                                {"identifier rejected", 1000},
                                {"refused connection", platform::kBackendUnreachable},
                                {"time-out", platform::kBackendTimedOut}};
    for (LoginType kind : {LoginType::deviceId, LoginType::social, LoginType::custom}) {
        for (const Failure& failure : failures) {
            for (bool freshCode : {false, true}) {
                // A fresh code is tried only for the social kind with 1026, so the 3 kinds by 6
                // failures give 18 runs plus this one.
                if (freshCode && !(kind == LoginType::social && failure.code == 1026)) continue;
                SCOPED_TRACE(std::string(failure.name) + " kind " + std::to_string(static_cast<int>(kind)) +
                             (freshCode ? " with a fresh code" : ""));
                // The framework sets the fixture up once per test, so each combination rebuilds it
                // by hand; otherwise static state such as the login type, the preferences and the
                // request lists would leak into the next one.
                TearDown();
                SetUp();
                // A stored identifier different from the engine's shows later whether the retry
                // kept it or forgot it.
                PrefsWrapper::SetString("deviceId", "adopted-7");
                MyProfile::loginType = kind;
                MyProfile::customLinkId = kind == LoginType::custom ? "12345678" : "";
                gameServices->authenticated = true;
                // The first attempt uses code-1; this is what the game services hand out when
                // asked for another, and an empty text leaves the service without one.
                gameServices->defaultCode = freshCode ? "code-2" : "";
                GameServicesMgr::loginKey = "code-1";
                switch (kind) {
                    case LoginType::deviceId: backend->loginWithAndroidDeviceID.QueueError(failure.code); break;
                    case LoginType::social: backend->loginWithGoogleAccount.QueueError(failure.code); break;
                    case LoginType::custom: backend->loginWithCustomID.QueueError(failure.code); break;
                }
                ConnectionStatus* monitor = AddMonitor();
                AddProfile();
                // Stops in the very frame of the first sign-in, so that the waits below are
                // measured from the failure and not from the start. The limit of 200 frames keeps
                // a missing sign-in from looping forever.
                for (int frame = 0; frame < 200 && SignIns() == 0; ++frame) engine.Step(kDt);
                // Connected, and the first sign-in failed; a fresh code starts the switch again at once.
                ASSERT_EQ(SignIns(), freshCode ? 2 : 1);
                StepSeconds(0.9);
                if (failure.code == 1002) {
                    EXPECT_TRUE(monitor->freeze) << "the Banned screen locks the overlay";
                    // Far beyond the 1000 ms after which the other failures retry, so a count
                    // still at one means the retry was never scheduled.
                    StepSeconds(3);
                    EXPECT_EQ(SignIns(), 1) << "no retry";
                    EXPECT_FALSE(PlayerProfile::loaded);
                    continue;
                }
                if (freshCode) {
                    EXPECT_EQ(PlatformSignIns(), 2);
                    // The second request must carry the new code; sending code-1 again would
                    // repeat the one that was just refused.
                    EXPECT_EQ(backend->loginWithGoogleAccount.requests[1].ServerAuthCode, "code-2");
                    EXPECT_FALSE(MyProfile::forcingSocialLogin);
                    EXPECT_TRUE(PlayerProfile::loaded);
                    continue;
                }
                EXPECT_EQ(SignIns(), 1) << "the retry waits 1000 ms";
                // Brings the total to 1.1 s after the failure, just past the retry's wait, whereas
                // the 0.9 s before stayed just short of it.
                StepSeconds(0.2);
                ASSERT_EQ(SignIns(), 2);
                // A device sign-in that failed is itself one of the two; after a social or custom
                // one, only the retry is.
                ASSERT_EQ(DeviceSignIns(), kind == LoginType::deviceId ? 2 : 1) << "the retry is by device identifier";
                EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);
                EXPECT_TRUE(MyProfile::customLinkId.empty());
                // Code 1000 drops the stored identifier only when the sign-in was by device
                // identifier. The same code on a social or custom sign-in keeps it, and the retry
                // then sends adopted-7.
                const bool forgotten = kind == LoginType::deviceId && failure.code == 1000;
                EXPECT_EQ(PrefsWrapper::HasKey("deviceId"), !forgotten);
                EXPECT_EQ(backend->loginWithAndroidDeviceID.requests.back().AndroidDeviceId,
                          forgotten ? "engine-device-1" : "adopted-7");
                EXPECT_TRUE(PlayerProfile::loaded);
            }
        }
    }
}

TEST_F(SignInTest, LoginWithoutForceWhileSignedInDoesNothingAndWithForceSignsInAgain) {
    MyProfile* profile = StartSignedIn();
    ASSERT_EQ(SignIns(), 1);
    profile->Login(false);
    StepSeconds(0.2);
    EXPECT_EQ(SignIns(), 1);
    EXPECT_TRUE(PlayerProfile::loaded);
    // A different ticket for the same player proves that the second answer was really applied.
    backend->loginWithAndroidDeviceID.Queue(Answer("player-A", "ticket-A2"));
    profile->Login(true);
    // Checked before any frame runs, so the profile is cleared inside the call itself and not when
    // the answer arrives.
    EXPECT_FALSE(PlayerProfile::loaded) << "every sign-in clears the loaded profile";
    StepSeconds(0.2);
    EXPECT_EQ(SignIns(), 2);
    EXPECT_EQ(MyProfile::sessionTicket, "ticket-A2");
    EXPECT_TRUE(PlayerProfile::loaded);
}

// Requests made while a sign-in is under way must join it: a second one would replace the ticket
// and load the profile twice.
TEST_F(SignInTest, TwoPolicyFailuresCloseTogetherGiveOneSignInAndOneProfileLoad) {
    MyProfile* profile = StartSignedIn();
    // The start has already loaded the profile once, so only the growth from here on is compared.
    const std::size_t callsBefore = backend->executeCloudScript.requests.size();
    backend->HoldAnswers(true);
    profile->Login(true);
    // Lets the forced sign-in go out; its answer is held, so the next two calls find it still
    // pending.
    StepSeconds(0.1);
    profile->Login(true);
    profile->Login(false);
    EXPECT_EQ(SignIns(), 2);
    while (backend->ReleaseNext()) StepSeconds(0.05);
    // Leaves time for a request sent late to go out, so that the second round of releases answers
    // it too and a surplus sign-in or load would be counted.
    StepSeconds(0.5);
    while (backend->ReleaseNext()) StepSeconds(0.05);
    EXPECT_EQ(SignIns(), 2) << "one sign-in after the first";
    EXPECT_EQ(backend->executeCloudScript.requests.size(), callsBefore + 1) << "one profile load";
    EXPECT_TRUE(PlayerProfile::loaded);
}

TEST_F(SignInTest, AnAnswerReachingADestroyedServiceIsIgnored) {
    AddMonitor();
    MyProfile* first = AddProfile();
    backend->HoldAnswers(true);
    StepSeconds(1);
    ASSERT_EQ(SignIns(), 1);
    // Destroyed at once and not at the end of the frame, so the first service is gone before the
    // second takes its place as the instance.
    engine::Object::DestroyImmediate(first->gameObject());
    // Queued only after the first service's request was sent, so this answer goes to the second
    // one.
    backend->loginWithAndroidDeviceID.Queue(Answer("player-B", "ticket-B"));
    MyProfile* second = AddProfile();
    ASSERT_EQ(MyProfile::Instance(), second);
    StepSeconds(1);
    ASSERT_EQ(SignIns(), 2);
    ASSERT_TRUE(backend->ReleaseNext());  // the destroyed service's answer
    StepSeconds(0.1);
    // The late answer was a successful one, so an empty ticket shows that the destroyed service
    // wrote nothing to the static state shared with its successor.
    EXPECT_TRUE(MyProfile::sessionTicket.empty());
    while (backend->ReleaseNext()) StepSeconds(0.05);
    EXPECT_EQ(MyProfile::sessionTicket, "ticket-B");
    EXPECT_TRUE(PlayerProfile::loaded);
}

TEST_F(SignInTest, AnAnswerWithoutItsInformationIsLoggedAndFollowedByANewSignIn) {
    engine::LogCapture capture;
    platform::LoginResult bare = Answer("player-A", "ticket-A");
    // The answer still counts as a success and carries a ticket; only the information needed to go
    // on is absent.
    bare.InfoResultPayload.reset();
    backend->loginWithAndroidDeviceID.Queue(bare);
    AddMonitor();
    AddProfile();
    // Long enough for the sign-in and its answer but short of the retry, which the further second
    // below covers.
    StepSeconds(1.2);
    EXPECT_EQ(SignIns(), 1);
    EXPECT_TRUE(capture.Contains("no account information"));
    EXPECT_FALSE(PlayerProfile::loaded);
    StepSeconds(1);
    EXPECT_EQ(SignIns(), 2);
    EXPECT_TRUE(PlayerProfile::loaded);
    // The capture has been running since before the first sign-in, so neither attempt may write
    // the ticket or the device identifier to the log.
    EXPECT_FALSE(capture.Contains("ticket-A"));
    EXPECT_FALSE(capture.Contains("engine-device-1"));
}

TEST_F(SignInTest, AMalformedTitleDataRetriesAndAnOutdatedClientSignsInNoMore) {
    for (bool outdated : {false, true}) {
        SCOPED_TRACE(outdated ? "outdated" : "malformed");
        TearDown();
        SetUp();
        platform::LoginResult answer = Answer("player-A", "ticket-A");
        // A reference into the answer, so the edits below must come before it is queued.
        auto& entries = *answer.InfoResultPayload->TitleData;
        if (outdated) {
            // The entry already there is removed, so that the key occurs once and the demanded
            // version is the one inserted here.
            std::erase_if(entries, [](const platform::TitleDataEntry& e) { return e.Key == "forceUpdate"; });
            entries.insert(entries.begin(), {"forceUpdate", R"({"android": 99, "ios": 99})"});
        } else {
            entries.push_back({"energyData_1", "{not json"});
        }
        backend->loginWithAndroidDeviceID.Queue(answer);
        AddMonitor();
        AddProfile();
        StepSeconds(4);
        // The bad answer is queued once, so the malformed case gets the usual answer on its retry
        // and loads. The outdated client has to stay at one sign-in through the same four seconds.
        EXPECT_EQ(SignIns(), outdated ? 1 : 2);
        EXPECT_EQ(PlayerProfile::loaded, !outdated);
    }
}

// The stored identifier decides which account the next start opens, so after a social sign-in it
// has to be one that belongs to the platform's account.
TEST_F(SignInTest, ThePlatformAccountsDeviceIdentifierIsAdoptedOrThisDevicesIsLinked) {
    for (bool hasDevice : {true, false}) {
        SCOPED_TRACE(hasDevice ? "account with a device identifier" : "account without one");
        TearDown();
        SetUp();
        platform::DeviceBridge::SetPlatformDeviceId("android-this");
        platform::UserAccountInfo info;
        info.GoogleInfo = platform::GoogleIdentity{"g-user-1"};
        if (hasDevice) info.AndroidDeviceInfo = platform::AndroidDeviceIdentity{"android-other"};
        backend->loginWithGoogleAccount.Queue(Answer("player-G", "ticket-G", info));
        MyProfile::loginType = LoginType::social;
        GameServicesMgr::loginKey = "code-1";
        AddMonitor();
        MyProfile* profile = AddProfile();
        StepSeconds(1.5);
        ASSERT_EQ(PlatformSignIns(), 1);
        EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);
        EXPECT_EQ(PrefsWrapper::GetString("deviceId"), hasDevice ? "android-other" : "android-this");
        // An adopted identifier is already linked to the account, so a link request goes out only
        // when the account has none.
        EXPECT_EQ(backend->linkAndroidDeviceID.requests.size(), hasDevice ? 0u : 1u);
        if (!hasDevice) {
            EXPECT_TRUE(backend->linkAndroidDeviceID.requests[0].ForceLink);
        }
        EXPECT_TRUE(profile->linkedToGooglePlus);
        EXPECT_EQ(profile->socialId, "g-user-1");
        // One in both cases, so the device identity is not counted as a linked account.
        EXPECT_EQ(profile->linkedAccountCount, 1);
        EXPECT_TRUE(profile->SocialLinked());
        EXPECT_EQ(MyProfile::creationTime, 1798000000000LL);
    }
}

TEST_F(SignInTest, AFailedDeviceLinkYieldsFalseAndLeavesThePreferenceAlone) {
    MyProfile* profile = StartSignedIn();
    platform::DeviceBridge::SetPlatformDeviceId("android-this");
    backend->linkAndroidDeviceID.QueueError(1011);
    // Set after the sign-in, so that a failed link can be seen to leave the kind as social instead
    // of switching it to the device identifier.
    MyProfile::loginType = LoginType::social;
    // Empty until the task ends, which tells a link that never finished from one that gave false.
    std::optional<bool> linked;
    // The lambda captures nothing and takes its values as parameters, because the temporary lambda
    // is gone before the coroutine resumes. The result is written through a reference, so the
    // local must outlive the task, which the step below lets finish.
    [](MyProfile* p, std::optional<bool>& out)
        -> engine::Task<void> { out = co_await p->LinkDeviceId(false); }(profile, linked).Forget();
    StepSeconds(0.1);
    ASSERT_TRUE(linked);
    EXPECT_FALSE(*linked);
    EXPECT_FALSE(PrefsWrapper::HasKey("deviceId"));
    EXPECT_EQ(MyProfile::loginType, LoginType::social);
}

}  // namespace
}  // namespace drennvale
