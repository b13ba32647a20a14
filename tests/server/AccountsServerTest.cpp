// The account links, the switch between accounts and the transfer by code, against the real local
// server with its identity stand-in, between two devices (each its own preference file and identifier).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data/PlayerPrefs.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/ComponentTypes.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/UIAccountExistPopup.h"
#include "platform/device/DeviceBridge.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "tests/server/ServerFixture.h"

namespace drennvale {
namespace {

// Two devices are played one after the other in a single process: StartDevice tears down the
// running one and brings up the named one with its own preferences, while the server and its
// accounts stay. Pointers to the earlier device's profile are dead after that.
class AccountsServerTest : public testing::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        GameServicesMgr::Reset();
        platform::DeviceBridge::Reset();
        // Token lookups go to the test's own server.
        GameServicesMgr::tokenInfoHosts = {http->address()};
        // A restart's fresh start-up scene brings a fresh service.
        ComponentTypes::Register<MyProfile>();
        engine::SceneManager::Register(0, "Start",
                                       [] { engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>(); });
        engine::GameObject::Create("GameServicesMgr")->AddComponent<GameServicesMgr>();
    }
    void TearDown() override {
        // The device is stopped first, while the services its components use are still installed.
        StopDevice();
        platform::GameServicesClient::Install(nullptr);
        platform::DeviceBridge::Reset();
        GameServicesMgr::Reset();
        ServerTest::TearDown();
    }

    // The profile service and the monitor of the running device, gone as when its process ends.
    static void StopDevice() {
        if (MyProfile* profile = MyProfile::Instance()) engine::Object::DestroyImmediate(profile->gameObject());
        if (ConnectionStatus* monitor = ConnectionStatus::Instance())
            engine::Object::DestroyImmediate(monitor->gameObject());
        // Saved here because StartDevice opens another preference file next; what this device has
        // learned, such as an adopted identifier, must be in its file for its next start.
        engine::PlayerPrefs::Save();
    }
    // A process start on one device: its own preferences and identifier, nothing of the other device's
    // state. `before` runs just ahead of the sign-in (a transfer code typed in); without it the start waits
    // for the profile.
    MyProfile* StartDevice(const std::string& name, const std::function<void()>& before = nullptr) {
        StopDevice();
        MyProfile::Reset();
        // A new client holds no ticket, so the device has to sign in again as a new process would.
        client = std::make_shared<platform::HttpBackendService>(http->address());
        platform::BackendService::Install(client);
        TitleData::Reset();
        Catalog::Reset();
        PlayerProfile::Reset();
        ConnectionStatus::Reset();
        // The file follows the device name: "B" always opens prefs-B.json, so a second start of B
        // finds what its first one saved.
        engine::PlayerPrefs::Open(dir / ("prefs-" + name + ".json"));
        platform::DeviceBridge::SetPlatformDeviceId("android-" + name);
        platform::DeviceBridge::SetDeviceUniqueIdentifier("engine-" + name);
        auto* monitor = engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>();
        monitor->hosts = {http->address() + "/"};
        monitor->classesToRemove = {"MyProfile"};
        monitor->overlayCanvas = engine::GameObject::Create("Overlay");
        // Seven screens give the indices 0 to 6; DialogShown looks at number 5.
        for (int i = 0; i < 7; ++i) monitor->screens.push_back(engine::GameObject::Create("Screen"));
        // This has to run after MyProfile::Reset, which would undo what it sets, and before the
        // component below is created and starts to sign in.
        if (before) before();
        MyProfile* profile = engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        if (!before) {
            // EXPECT and not ASSERT, because this function returns a value and ASSERT can only be
            // used where nothing is returned.
            EXPECT_TRUE(RunUntil([] { return PlayerProfile::loaded; })) << name << " signed in";
        }
        return profile;
    }
    template <class F>
    bool RunUntil(F done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The platform user signs in on the running device; the platform account's link follows.
    void SignInToPlatform(const std::string& user) {
        platform::GameServicesClient::Install(std::make_shared<platform::DesktopGameServices>(http->address(), user));
        GameServicesMgr::Instance()->Login();
        // Both conditions are needed: a key may already be there while the login is still running.
        ASSERT_TRUE(RunUntil(
            [] { return !GameServicesMgr::loginKey.empty() && !GameServicesMgr::Instance()->loginRunning(); }));
        // The link request follows the login without a flag to wait on, so a fixed number of
        // frames lets it finish.
        Frames(50);
    }
    // A new one-time platform code, as the platform sign-in of a fresh start brings.
    void FreshPlatformCode() {
        // The task is kept in a local variable until it completes, as the wait asks it for its
        // state.
        engine::Task<void> task = GameServicesMgr::Instance()->GetToken();
        ASSERT_TRUE(RunUntil([&task] { return task.isCompleted(); }));
    }
    std::string LinkedPlayer(const std::string& user) {
        auto ids = Await(BackendUtils::GetBackendIDsFromGoogleIDs({{server::Backend::PlatformUserId(user)}}));
        // An empty string stands for both a user without a link and a lookup that gave no answer.
        return ids && !ids->Data.empty() ? ids->Data[0].BackendPlayerId : std::string();
    }
    static bool DialogShown() {
        ConnectionStatus* monitor = ConnectionStatus::Instance();
        // The size is checked before index 5 is read, so a monitor with fewer screens counts as
        // showing no dialog.
        return monitor && monitor->freeze && monitor->screens.size() > 5 && monitor->screens[5]->activeSelf();
    }
};

TEST_F(AccountsServerTest, APlatformLinkThenTheOtherDeviceFindsItAndSwitchesToThatAccount) {
    MyProfile* a = StartDevice("A");
    // Copied now, because starting device B resets the profile these come from.
    const std::string playerA = PlayerProfile::id;
    const int levelA = PlayerProfile::level();
    SignInToPlatform("anna");
    EXPECT_EQ(LinkedPlayer("anna"), playerA) << "linked without force";
    EXPECT_TRUE(a->SocialLinked());

    MyProfile* b = StartDevice("B");
    const std::string playerB = PlayerProfile::id;
    ASSERT_NE(playerB, playerA);
    SignInToPlatform("anna");
    // The platform user is already linked to A's account, so B's attempt without force must end in
    // the dialog and leave that link alone.
    ASSERT_TRUE(RunUntil(DialogShown)) << "1012: the lookup and the dialog";
    EXPECT_EQ(UIAccountExistPopup::newAccountInfo.level, levelA);
    EXPECT_EQ(LinkedPlayer("anna"), playerA) << "the other account keeps its link";
    EXPECT_FALSE(b->SocialLinked());

    b->ForceSocialLogin();
    // The id is checked along with `loaded`, since B's own profile is still loaded when the switch
    // begins and would end the wait at once.
    ASSERT_TRUE(RunUntil([&] { return PlayerProfile::loaded && PlayerProfile::id == playerA; }));
    EXPECT_FALSE(MyProfile::forcingSocialLogin);
    EXPECT_EQ(PrefsWrapper::GetString("deviceId"), "android-A") << "B adopts A's device identifier";

    // B's next start signs in with the adopted identifier and lands on A's account again.
    StartDevice("B");
    EXPECT_EQ(PlayerProfile::id, playerA);
}

TEST_F(AccountsServerTest, ATransferByCodePutsTheOtherDeviceOnTheAccountAndUsesTheCodeOnce) {
    MyProfile* a = StartDevice("A");
    const std::string playerA = PlayerProfile::id;
    bool made = false;
    // Forget lets the task run on without anyone awaiting it, so the callback's flag is what tells
    // the test that the code exists.
    a->GenerateCustomLink([&made] { made = true; }).Forget();
    ASSERT_TRUE(RunUntil([&] { return made; }));
    const std::string code = MyProfile::customLinkId;
    ASSERT_EQ(code.size(), 8u);

    StartDevice("B");
    const std::string playerB = PlayerProfile::id;
    SignInToPlatform("bella");
    // The platform code serves only once, so a new one is fetched for the start that carries out
    // the transfer.
    FreshPlatformCode();
    StartDevice("B", [&code] {
        MyProfile::loginType = LoginType::custom;
        MyProfile::customLinkId = code;
        MyProfile::restarting = true;
    });
    // Waiting for A's id as well as `loaded` makes sure that the transfer, and not a sign-in to
    // B's own account, is what ended the wait.
    ASSERT_TRUE(RunUntil([&] { return PlayerProfile::loaded && PlayerProfile::id == playerA; }));
    Frames(20);
    EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);
    EXPECT_TRUE(MyProfile::customLinkId.empty());
    EXPECT_EQ(PrefsWrapper::GetString("deviceId"), "android-A");
    // Bella was linked to B's first account; the transfer moves her link to the account the device
    // is now on.
    EXPECT_EQ(LinkedPlayer("bella"), playerA);
    EXPECT_NE(playerB, playerA);

    platform::LoginWithCustomIDRequest again;
    again.CustomId = code;
    // With creation off, a used code gives an error; with it on, the login could simply make a new
    // account and hide that.
    again.CreateAccount = false;
    EXPECT_NE(CodeOf(BackendUtils::LoginWithCustomID(again)), 0) << "the code is used once";
}

TEST_F(AccountsServerTest, AFailedDeviceLinkKeepsTheCodeGoodAndTheDeviceOnItsOwnAccount) {
    // An account reached only by its code, so the transfer must link the new device to it.
    const std::string code = "20261228";
    platform::LoginWithCustomIDRequest create;
    create.CustomId = code;
    // Creating the account by its code alone leaves it without any linked device, unlike the
    // account in the test above.
    create.CreateAccount = true;
    auto codeAccount = Await(BackendUtils::LoginWithCustomID(create));
    ASSERT_TRUE(codeAccount);

    StartDevice("B");
    const std::string playerB = PlayerProfile::id;
    SignInToPlatform("bella");
    // The fault is set only after B's normal start and platform sign-in, so it meets the link made
    // during the transfer.
    backend->InjectFault(platform::routes::kLinkDevice, server::Fault::Fail, 1500);
    FreshPlatformCode();
    StartDevice("B", [&code] {
        MyProfile::loginType = LoginType::custom;
        MyProfile::customLinkId = code;
        MyProfile::restarting = true;
    });
    // The limit is raised from 400 to 600 frames, as this start goes through a failed transfer and
    // then a second sign-in to the device's own account.
    ASSERT_TRUE(RunUntil([] { return PlayerProfile::loaded; }, 600));
    EXPECT_EQ(PlayerProfile::id, playerB) << "back on the device's own account";
    EXPECT_EQ(MyProfile::loginType, LoginType::deviceId);

    platform::LoginWithCustomIDRequest again;
    again.CustomId = code;
    again.CreateAccount = false;
    auto signedIn = Await(BackendUtils::LoginWithCustomID(again));
    ASSERT_TRUE(signedIn) << "the code is still good";
    // The same player id as at the start shows that the code still leads to its first account, and
    // creation was off, so it cannot be a new one.
    EXPECT_EQ(signedIn->PlayerId, codeAccount->PlayerId);
}

}  // namespace
}  // namespace drennvale
