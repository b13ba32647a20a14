// The account's links and the switch between accounts, against the scripted backend.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/utilities/ComponentTypes.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/services/UIAccountExistPopup.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale {
namespace {

// Follows an account through linking to the platform user, switching to that user's other account,
// and moving by transfer code. Sign-in answers and errors are queued on the scripted backend, the
// profile service is started or called, and time is stepped until its tasks have run. Some paths
// restart the game: the service is removed and the start-up scene creates a new one, which carries
// on from MyProfile's static fields and the saved preferences. Tests that loop over cases tear
// down and set up again each round, so that none of this state passes from one case to the next.
class LinkingTest : public testing::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // A restart's fresh start-up scene brings a fresh service.
        ComponentTypes::Register<MyProfile>();
        // Scene 0 is the one a restart loads. Without a service created here, nothing would sign
        // in after the restart.
        engine::SceneManager::Register(0, "Start",
                                       [] { engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>(); });
    }
    // Signed in on this device's account; the platform sign-in has its ids.
    MyProfile* Ready() {
        MyProfile* profile = StartSignedIn();
        // Names the service as what a restart has to remove, so the scene's new one does not meet
        // the old one.
        ConnectionStatus::Instance()->classesToRemove = {"MyProfile"};
        GameServicesMgr::userId = "g-user-1";
        GameServicesMgr::loginKey = "code-1";
        return profile;
    }
    // A lookup that finds the platform user's other account and its summary.
    void OtherAccountIs(const std::string& summary) {
        // The lookup takes two calls: the first turns the platform user into an account id, the
        // second asks for that account's summary. Both answers are queued here.
        platform::GetBackendIDsFromGoogleIDsResult ids;
        ids.Data.push_back({"g-user-1", "player-B"});
        backend->getBackendIDsFromGoogleIDs.Queue(ids);
        backend->QueueCloudScriptResult(engine::Json::parse(summary));
    }
    // The dialog counts as shown when the monitor is frozen and its screen at index 5 is active.
    // With fewer than six screens this gives false rather than reading past the end.
    static bool DialogShown(ConnectionStatus& monitor) {
        engine::GameObject* screen = monitor.screens.size() > 5 ? monitor.screens[5].get() : nullptr;
        return monitor.freeze && screen && screen->activeSelf();
    }
    ConnectionStatus* MonitorWithScreens() {
        ConnectionStatus* monitor = ConnectionStatus::Instance();
        monitor->overlayCanvas = engine::GameObject::Create("Overlay");
        // Seven screens, so that index 5 exists.
        for (int i = 0; i < 7; ++i) monitor->screens.push_back(engine::GameObject::Create("Screen"));
        return monitor;
    }
};

TEST_F(LinkingTest, AnUnlinkedAccountIsLinkedToThePlatformAccountWithoutForce) {
    MyProfile* profile = Ready();
    profile->OnSocialInfoReady();
    StepSeconds(0.2);
    ASSERT_EQ(backend->linkGoogleAccount.requests.size(), 1u);
    // A first link must not be forced, since forcing could take the platform user away from
    // another account.
    EXPECT_FALSE(backend->linkGoogleAccount.requests[0].ForceLink);
    EXPECT_EQ(backend->linkGoogleAccount.requests[0].ServerAuthCode, "code-1");
    EXPECT_TRUE(profile->SocialLinked());
    EXPECT_EQ(profile->socialId, "g-user-1");
    EXPECT_EQ(profile->linkedAccountCount, 1);
}

// Two blocked attempts in a row: one with the user id but no code, one with both but before the
// account information is ready. Time is stepped after both, so the single check at the end covers
// them together.
TEST_F(LinkingTest, NothingHappensWithoutBothIdsOrBeforeTheAccountInformation) {
    MyProfile* profile = Ready();
    GameServicesMgr::loginKey.clear();
    profile->OnSocialInfoReady();
    GameServicesMgr::loginKey = "code-1";
    profile->accountInfoReady = false;
    profile->OnSocialInfoReady();
    EXPECT_FALSE(profile->SocialLinked()) << "not known before the account information is read";
    StepSeconds(0.2);
    EXPECT_TRUE(backend->linkGoogleAccount.requests.empty());
}

TEST_F(LinkingTest, APlatformUserLinkedElsewhereOffersTheOtherAccountsNameAndLevel) {
    MyProfile* profile = Ready();
    ConnectionStatus* monitor = MonitorWithScreens();
    // The failed link is what leads to the lookup; the two answers for it are queued next.
    backend->linkGoogleAccount.QueueError(1012);
    OtherAccountIs(R"({"name": "Veteran", "country": "FR", "level": 11})");
    profile->OnSocialInfoReady();
    StepSeconds(0.5);
    ASSERT_EQ(backend->getBackendIDsFromGoogleIDs.requests.size(), 1u);
    EXPECT_EQ(backend->getBackendIDsFromGoogleIDs.requests[0].GoogleIDs, std::vector<std::string>{"g-user-1"});
    const auto& lookup = backend->executeCloudScript.requests.back();
    EXPECT_EQ(lookup.FunctionName, "getPlayerInfoSmall");
    // The id asked about is the one the first lookup returned, not the signed-in player's.
    EXPECT_EQ(lookup.FunctionParameter.value("userId", ""), "player-B");
    EXPECT_TRUE(DialogShown(*monitor));
    EXPECT_EQ(UIAccountExistPopup::newAccountInfo.name, "Veteran");
    EXPECT_EQ(UIAccountExistPopup::newAccountInfo.level, 11);
    EXPECT_FALSE(profile->SocialLinked());
}

// When the platform user's other account no longer exists, an unlinked account may take the link
// by force. One already linked to another platform user keeps that link, and the platform is
// signed out.
TEST_F(LinkingTest, TheOtherAccountGoneMeansAForcedLinkOrASignOutWhenLinked) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "already linked" : "not linked");
        // The test framework runs the set-up once per test, so each round is given a fresh one by
        // hand.
        TearDown();
        SetUp();
        MyProfile* profile = Ready();
        gameServices->authenticated = true;
        profile->linkedToGooglePlus = linked;
        // Differs from the signed-in "g-user-1", so the forced link is seen to replace it.
        profile->socialId = "g-user-0";
        OtherAccountIs(R"({"error": true, "accountDontExist": true})");
        profile->GetProfileFromSocialId().Forget();
        StepSeconds(0.5);
        if (!linked) {
            ASSERT_EQ(backend->linkGoogleAccount.requests.size(), 1u);
            EXPECT_TRUE(backend->linkGoogleAccount.requests[0].ForceLink);
            EXPECT_EQ(profile->socialId, "g-user-1");
        } else {
            EXPECT_TRUE(backend->linkGoogleAccount.requests.empty());
            EXPECT_TRUE(GameServicesMgr::userId.empty()) << "signed out of the platform";
            EXPECT_EQ(gameServices->signOuts, 1);
        }
    }
}

TEST_F(LinkingTest, AcceptingTheSwitchSignsInAgainInTheStartupSceneAndRestartsOutsideIt) {
    for (bool inSplash : {true, false}) {
        SCOPED_TRACE(inSplash ? "start-up scene" : "menu");
        TearDown();
        SetUp();
        MyProfile* profile = Ready();
        if (!inSplash) {
            // Leaves the start-up scene, so that accepting the switch has to go through a restart.
            // The step after it lets the load take place.
            engine::SceneManager::LoadScene(1);
            engine.Step(kDt);
        }
        // The account switched to has a device of its own on record, whose identifier this device
        // must save for its later sign-ins.
        platform::UserAccountInfo info;
        info.GoogleInfo = platform::GoogleIdentity{"g-user-1"};
        info.AndroidDeviceInfo = platform::AndroidDeviceIdentity{"android-B"};
        backend->loginWithGoogleAccount.Queue(Answer("player-B", "ticket-B", info));
        profile->ForceSocialLogin();
        StepSeconds(2);
        EXPECT_EQ(backend->loginWithGoogleAccount.requests.size(), 1u);
        EXPECT_EQ(backend->loginWithGoogleAccount.requests[0].ServerAuthCode, "code-1");
        // A switch goes to an existing account and must not create one.
        EXPECT_FALSE(backend->loginWithGoogleAccount.requests[0].CreateAccount);
        EXPECT_EQ(PlayerProfile::id, "player-B");
        // Both the flag and the login type have to be back to normal, or the next start would sign
        // in by platform again.
        EXPECT_FALSE(MyProfile::forcingSocialLogin);
        EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);
        EXPECT_EQ(PrefsWrapper::GetString("deviceId"), "android-B") << "the switched device adopts B's identifier";
        EXPECT_TRUE(PlayerProfile::loaded);
    }
}

TEST_F(LinkingTest, ANewlyCreatedAccountIsResetAndEveryPreferenceDeletedBeforeTheRestart) {
    // Set before Ready, because the sign-in there is what tells the service that the account is
    // new.
    backend->loginWithAndroidDeviceID.defaultResult.NewlyCreated = true;
    MyProfile* profile = Ready();
    ASSERT_TRUE(profile->newlyCreated);
    PrefsWrapper::SetString("deviceId", "android-A");
    PrefsWrapper::SetInt("tutorial", 3);
    backend->QueueCloudScriptResult(engine::Json::parse(R"({"success": true})"));
    // A weak reference that reads as null once the service is gone. The plain pointer must not be
    // used after the restart.
    engine::Ref<MyProfile> before = profile;
    profile->ForceSocialLogin();
    // Short on purpose: the reset and the removal are checked here, before the new start writes
    // preferences of its own.
    StepSeconds(0.1);
    EXPECT_EQ(backend->executeCloudScript.requests.back().FunctionName, "resetProfile");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("tutorial"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("deviceId"));
    EXPECT_FALSE(before) << "the restart removed the service";
    StepSeconds(3);
    EXPECT_EQ(backend->loginWithGoogleAccount.requests.size(), 1u) << "the fresh start signs in by platform";
}

// Whether the reset is refused or its call fails, the preferences stay and the switch still goes
// ahead.
TEST_F(LinkingTest, ARefusedResetStillSwitchesAndNeverHoldsTheStartupScreen) {
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "the call failed" : "the reset was refused");
        TearDown();
        SetUp();
        backend->loginWithAndroidDeviceID.defaultResult.NewlyCreated = true;
        MyProfile* profile = Ready();
        PrefsWrapper::SetInt("tutorial", 3);
        if (failed)
            backend->executeCloudScript.QueueError(1500);
        else
            backend->QueueCloudScriptResult(engine::Json::parse(R"({"success": false})"));
        profile->ForceSocialLogin();
        StepSeconds(2);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("tutorial"));
        // The flag must not stay set, and the profile must load, or the player would be left at
        // the start-up screen.
        EXPECT_FALSE(MyProfile::forcingSocialLogin);
        EXPECT_EQ(backend->loginWithGoogleAccount.requests.size(), 1u);
        EXPECT_TRUE(PlayerProfile::loaded);
    }
}

TEST_F(LinkingTest, ThreeRefusedCodesEndTheLinkTries) {
    engine::LogCapture capture;
    MyProfile* profile = Ready();
    gameServices->authenticated = true;
    // The first try uses "code-1" from Ready and each refusal fetches a new one, so three tries
    // use "code-1", "code-2" and "code-3".
    gameServices->codes = {"code-2", "code-3", "code-4"};
    // More errors than the tries allowed, so it is the limit that ends them and not a try that
    // succeeds.
    for (int i = 0; i < 5; ++i) backend->linkGoogleAccount.QueueError(1026);
    profile->OnSocialInfoReady();
    StepSeconds(1);
    EXPECT_EQ(backend->linkGoogleAccount.requests.size(), 3u);
    EXPECT_EQ(backend->linkGoogleAccount.requests[1].ServerAuthCode, "code-2");
    EXPECT_TRUE(capture.Contains("gave up after 3"));
    // The log reports the failure without printing the sign-in code.
    EXPECT_FALSE(capture.Contains("code-2"));
    EXPECT_FALSE(profile->SocialLinked());
}

TEST_F(LinkingTest, ATransferCodeIsEightDigitsAndATakenOneIsDrawnAgain) {
    MyProfile* profile = Ready();
    // Two errors 1184 make the first two codes count as taken, so the third request is the one
    // that succeeds.
    backend->linkCustomID.QueueError(1184);
    backend->linkCustomID.QueueError(1184);
    int called = 0;
    profile->GenerateCustomLink([&] { ++called; }).Forget();
    StepSeconds(2);
    ASSERT_EQ(backend->linkCustomID.requests.size(), 3u);
    const std::regex eightDigits("[0-9]{8}");
    for (const auto& request : backend->linkCustomID.requests) {
        // The code is text of fixed length, so a leading zero has to be kept.
        EXPECT_TRUE(std::regex_match(request.CustomId, eightDigits));
        EXPECT_FALSE(request.ForceLink);
    }
    // The code kept is the one from the successful request, and the callback runs once, not once
    // per try.
    EXPECT_EQ(MyProfile::customLinkId, backend->linkCustomID.requests[2].CustomId);
    EXPECT_EQ(called, 1);
}

TEST_F(LinkingTest, TenTakenCodesOrAnotherErrorKeepNoCode) {
    // Error 1184 is tried again with a new code up to ten times; 1500 ends it after one request.
    for (int code : {1184, 1500}) {
        SCOPED_TRACE(code);
        TearDown();
        SetUp();
        MyProfile* profile = Ready();
        // Twelve errors are more than the ten tries, so a missing limit would show as further
        // requests.
        for (int i = 0; i < 12; ++i) backend->linkCustomID.QueueError(code);
        int called = 0;
        profile->GenerateCustomLink([&] { ++called; }).Forget();
        StepSeconds(8);
        EXPECT_EQ(backend->linkCustomID.requests.size(), code == 1184 ? 10u : 1u);
        EXPECT_TRUE(MyProfile::customLinkId.empty());
        EXPECT_EQ(called, 0);
    }
}

// A sign-in by transfer code into an account without a platform link: the platform account and the
// device join it, the code is used once, and the profile loads.
TEST_F(LinkingTest, ATransferCompletesIntoTheCodesAccount) {
    for (bool deviceLinked : {true, false}) {
        SCOPED_TRACE(deviceLinked ? "the account has a device" : "the account has none");
        TearDown();
        SetUp();
        platform::DeviceBridge::SetPlatformDeviceId("android-B");
        GameServicesMgr::loginKey = "code-1";
        GameServicesMgr::userId = "g-user-B";
        platform::UserAccountInfo info;
        // With a device on record the account needs no device link, and its "android-A" is
        // adopted. Without one, this device's "android-B" is linked and saved.
        if (deviceLinked) info.AndroidDeviceInfo = platform::AndroidDeviceIdentity{"android-A"};
        backend->loginWithCustomID.Queue(Answer("player-A", "ticket-A", info));
        // The state a restart leaves behind after a code was entered: the login type, the code and
        // the restarting flag are static and tell the new service how to sign in.
        MyProfile::loginType = LoginType::custom;
        MyProfile::customLinkId = "04711234";
        backend->loggedIn = true;  // the scripted client stays signed in; the start signs in anyway
        MyProfile::restarting = true;
        AddMonitor();
        MyProfile* profile = AddProfile();
        StepSeconds(2);
        ASSERT_EQ(backend->loginWithCustomID.requests.size(), 1u);
        EXPECT_FALSE(backend->loginWithCustomID.requests[0].CreateAccount);
        ASSERT_EQ(backend->linkGoogleAccount.requests.size(), 1u);
        // Forced here, since the platform user may still belong to the account this device is
        // leaving.
        EXPECT_TRUE(backend->linkGoogleAccount.requests[0].ForceLink);
        EXPECT_EQ(backend->linkAndroidDeviceID.requests.size(), deviceLinked ? 0u : 1u);
        // The code is unlinked after both links are made, so it cannot be used a second time.
        ASSERT_EQ(backend->unlinkCustomID.requests.size(), 1u);
        EXPECT_EQ(backend->unlinkCustomID.requests[0].CustomId, "04711234");
        EXPECT_EQ(PrefsWrapper::GetString("deviceId"), deviceLinked ? "android-A" : "android-B");
        EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);
        EXPECT_EQ(MyProfile::sessionTicket, "ticket-A");
        EXPECT_TRUE(PlayerProfile::loaded);
        EXPECT_TRUE(profile->SocialLinked());
        EXPECT_EQ(profile->socialId, "g-user-B");
        EXPECT_TRUE(MyProfile::customLinkId.empty());
    }
}

// A link that fails, an account already tied to a platform, or no platform code: the code stays good
// and the device goes back to its own account.
TEST_F(LinkingTest, ATransferThatCannotCompleteKeepsTheCodeAndTheDevicesOwnAccount) {
    // Printed as a number in the trace, counted from 0 in this order: 2 means accountHasPlatform.
    enum Case { platformLinkFails, deviceLinkFails, accountHasPlatform, noPlatformCode };
    for (Case c : {platformLinkFails, deviceLinkFails, accountHasPlatform, noPlatformCode}) {
        SCOPED_TRACE(c);
        TearDown();
        SetUp();
        engine::LogCapture capture;
        platform::DeviceBridge::SetPlatformDeviceId("android-B");
        // Left out for one case, where the platform link cannot even be tried.
        if (c != noPlatformCode) GameServicesMgr::loginKey = "code-1";
        platform::UserAccountInfo info;
        // In the first case the account already has a device, which leaves the platform link as
        // the one thing that fails. In deviceLinkFails it has none, so the device link is
        // attempted and meets the error queued below.
        if (c == platformLinkFails) info.AndroidDeviceInfo = platform::AndroidDeviceIdentity{"android-A"};
        if (c == accountHasPlatform) info.GoogleInfo = platform::GoogleIdentity{"g-user-A"};
        backend->loginWithCustomID.Queue(Answer("player-A", "ticket-A", info));
        // The answer for the way back: after giving up on player-A, the service signs in by device
        // as player-B.
        backend->loginWithAndroidDeviceID.Queue(Answer("player-B", "ticket-B"));
        if (c == platformLinkFails) backend->linkGoogleAccount.QueueError(1500);
        if (c == deviceLinkFails) backend->linkAndroidDeviceID.QueueError(1011);
        MyProfile::loginType = LoginType::custom;
        MyProfile::customLinkId = "04711234";
        backend->loggedIn = true;  // the scripted client stays signed in; the start signs in anyway
        MyProfile::restarting = true;
        AddMonitor();
        AddProfile();
        // Covers two sign-ins one after the other, the one by code and the one back by device.
        StepSeconds(4);
        EXPECT_TRUE(backend->unlinkCustomID.requests.empty()) << "the code is not used";
        ASSERT_EQ(backend->loginWithAndroidDeviceID.requests.size(), 1u) << "back to the device's own account";
        // The device signs in with its own identifier, not the "android-A" of the account it
        // failed to join.
        EXPECT_EQ(backend->loginWithAndroidDeviceID.requests[0].AndroidDeviceId, "android-B");
        EXPECT_EQ(MyProfile::sessionTicket, "ticket-B");
        EXPECT_TRUE(PlayerProfile::loaded);
        // The code is still valid at this point, so it must not appear in the log.
        EXPECT_FALSE(capture.Contains("04711234"));
    }
}

}  // namespace
}  // namespace drennvale
