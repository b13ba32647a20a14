#include "app/AccountsScenario.h"

#include <functional>
#include <map>
#include <memory>

#include "app/ScenarioStepper.h"
#include "content/scenes/MenuTaps.h"
#include "content/scenes/StartupScene.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/AssetManager.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/UIAccountExistPopup.h"
#include "platform/backend/HttpBackendService.h"
#include "platform/device/DeviceBridge.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "server/Backend.h"
#include "server/BackendServer.h"

namespace app {
namespace {

using drennvale::GameServicesMgr;
using drennvale::MyProfile;
using drennvale::PlayerProfile;

class AccountsRun {
public:
    AccountsRun(server::BackendServer& server, std::filesystem::path folder, std::vector<std::string>& trace)
        : m_Address(server.address()), m_Folder(std::move(folder)), m_Trace(trace) {}
    ~AccountsRun() { Stop(); }

    // A process start on one device: its own preferences and identifiers, a fresh engine, the start-up
    // scene. Waits for the profile.
    bool Start(const std::string& device) {
        Stop();
        m_Device = device;
        // A new process holds no session of the last one.
        platform::BackendService::Install(std::make_shared<platform::HttpBackendService>(m_Address));
        engine::PlayerPrefs::Open(m_Folder / ("prefs-" + device + ".json"));
        platform::DeviceBridge::SetPlatformDeviceId("android-" + device);
        platform::DeviceBridge::SetDeviceUniqueIdentifier("engine-" + device);
        // Nobody is signed in to the platform when the game starts.
        platform::GameServicesClient::Install(std::make_shared<platform::DesktopGameServices>(m_Address, ""));
        m_Engine = std::make_unique<engine::Engine>();
        m_Stepper.Use(*m_Engine);
        content::RegisterStartupScene({{m_Address + "/"}});
        engine::SceneManager::Register(1, "Menu", [] {});
        engine::SceneManager::LoadScene(0);
        if (!m_Stepper.Until([] { return PlayerProfile::loaded; })) return Say("the profile never loaded");
        MyProfile* profile = MyProfile::Instance();
        Say("signed in on " + Label(PlayerProfile::id) + (profile && profile->newlyCreated ? " (new)" : ""));
        return true;
    }
    // The platform user signs in on the running device; the game links or finds the platform account.
    bool SignInToPlatform(const std::string& user) {
        platform::GameServicesClient::Install(std::make_shared<platform::DesktopGameServices>(m_Address, user));
        GameServicesMgr::Instance()->Login();
        const bool signedIn = m_Stepper.Until(
            [] { return !GameServicesMgr::loginKey.empty() && !GameServicesMgr::Instance()->loginRunning(); });
        for (int i = 0; i < 50; ++i) m_Stepper.Frame();
        if (!signedIn) return Say("platform user " + user + " not signed in");
        Say("platform user " + user + " signed in; the platform account is " + LinkedTo(user));
        return true;
    }
    // A new one-time platform code, as a fresh start's platform sign-in brings.
    void FreshPlatformCode() {
        engine::Task<void> task = GameServicesMgr::Instance()->GetToken();
        m_Stepper.Until([&task] { return task.isCompleted(); });
    }
    // The account dialog the monitor shows when the platform account belongs to another account.
    bool DialogShown() {
        engine::GameObject* dialog = Dialog();
        return dialog && dialog->activeInHierarchy();
    }
    bool ShowsDialog() {
        if (!m_Stepper.Until([this] { return DialogShown(); }, 300)) return Say("no account dialog");
        Say("the account dialog offers the account at level " +
            std::to_string(drennvale::UIAccountExistPopup::newAccountInfo.level + 1));
        return true;
    }
    // Taps a button of the account dialog.
    bool Tap(const char* button) {
        engine::GameObject* dialog = Dialog();
        engine::Transform* found = dialog ? dialog->transform()->Find(button) : nullptr;
        if (!found || !content::TapObject(found->gameObject())) return Say(std::string("could not tap ") + button);
        m_Stepper.Frame();
        Say(std::string("taps ") + button);
        return true;
    }
    bool WaitForAccount(const std::string& id) {
        if (!m_Stepper.Until([&id] { return PlayerProfile::loaded && PlayerProfile::id == id; }, 600))
            return Say("did not reach " + Label(id));
        for (int i = 0; i < 20; ++i) m_Stepper.Frame();
        const std::string deviceId = drennvale::PrefsWrapper::GetString("deviceId");
        Say("now on " + Label(PlayerProfile::id) + ", signing in with " +
            (deviceId.empty() || deviceId == "android-" + m_Device ? "its own" : "another device's") + " identifier");
        return true;
    }
    // A transfer code made on the running device; never printed.
    std::string MakeTransferCode() {
        bool made = false;
        MyProfile::Instance()->GenerateCustomLink([&made] { made = true; }).Forget();
        m_Stepper.Until([&made] { return made; });
        Say(made ? "made a transfer code of " + std::to_string(MyProfile::customLinkId.size()) + " digits"
                 : "no transfer code");
        return made ? MyProfile::customLinkId : std::string();
    }
    // The player types a transfer code on the running device; the game starts over and signs in with it.
    void TypeTransferCode(const std::string& code) {
        MyProfile::loginType = drennvale::LoginType::custom;
        MyProfile::customLinkId = code;
        MyProfile::restarting = true;
        drennvale::ConnectionStatus::Instance()->Restart();
        Say("typed the transfer code; the game starts over");
    }
    // Whether the backend takes the code for a sign-in once more.
    bool CodeStillGood(const std::string& code) {
        platform::LoginWithCustomIDRequest again;
        again.CustomId = code;
        again.CreateAccount = false;
        std::string failure;
        const bool taken = m_Stepper.Await(drennvale::BackendUtils::LoginWithCustomID(again), failure).has_value();
        Say(taken ? "the code signs in again" : "the code again: refused (" + failure + ")");
        return taken;
    }

    std::string Label(const std::string& id) {
        auto [entry, added] = m_Labels.try_emplace(id, "account " + std::to_string(m_Labels.size() + 1));
        return entry->second;
    }
    bool Say(const std::string& line) {
        m_Trace.push_back("device " + m_Device + ": " + line);
        return false;
    }

private:
    engine::GameObject* Dialog() {
        drennvale::ConnectionStatus* monitor = drennvale::ConnectionStatus::Instance();
        return monitor && monitor->screens.size() > 5 ? monitor->screens[5] : nullptr;
    }
    std::string LinkedTo(const std::string& user) {
        std::string failure;
        auto ids = m_Stepper.Await(
            drennvale::BackendUtils::GetBackendIDsFromGoogleIDs({{server::Backend::PlatformUserId(user)}}), failure);
        if (!ids || ids->Data.empty() || ids->Data[0].BackendPlayerId.empty()) return "linked to no account";
        return "linked to " + Label(ids->Data[0].BackendPlayerId);
    }
    void Stop() {
        if (!m_Engine) return;
        engine::PlayerPrefs::Save();
        engine::SceneManager::ClearRegistry();
        m_Engine.reset();
        engine::Http::WaitIdle(std::chrono::seconds(15));
        // What a process keeps in memory ends with it.
        MyProfile::Reset();
        drennvale::TitleData::Reset();
        drennvale::Catalog::Reset();
        PlayerProfile::Reset();
        drennvale::ConnectionStatus::Reset();
        GameServicesMgr::Reset();
        platform::DeviceBridge::Reset();
        platform::GameServicesClient::Install(nullptr);
        engine::PlayerPrefs::Close();
    }

    std::string m_Address;
    std::filesystem::path m_Folder;
    std::vector<std::string>& m_Trace;
    std::unique_ptr<engine::Engine> m_Engine;
    Stepper m_Stepper;
    std::string m_Device;
    std::map<std::string, std::string> m_Labels;
};

}  // namespace

namespace {

bool PlayAccounts(AccountsRun& run) {
    // A platform account linked on A; B finds it belongs to A's account and switches to it.
    if (!run.Start("A")) return false;
    const std::string accountA = PlayerProfile::id;
    if (!run.SignInToPlatform("anna")) return false;
    if (!run.Start("B") || PlayerProfile::id == accountA) return false;
    if (!run.SignInToPlatform("anna") || !run.ShowsDialog()) return false;
    if (!run.Tap("Yes") || !run.Tap("Yes") || !run.WaitForAccount(accountA)) return false;
    // B's next start signs in with the identifier it adopted.
    if (!run.Start("B") || PlayerProfile::id != accountA) return false;

    // A transfer by code from C, an account with no platform link, to D, whose platform account follows.
    if (!run.Start("C")) return false;
    const std::string accountC = PlayerProfile::id;
    const std::string code = run.MakeTransferCode();
    if (code.empty()) return false;
    if (!run.Start("D") || !run.SignInToPlatform("dora")) return false;
    run.FreshPlatformCode();
    run.TypeTransferCode(code);
    if (!run.WaitForAccount(accountC) || !run.SignInToPlatform("dora")) return false;
    return !run.CodeStillGood(code);
}

}  // namespace

std::vector<std::string> RunAccountsScenario(server::BackendServer& server, const std::filesystem::path& folder,
                                             bool& ok) {
    std::vector<std::string> trace{"accounts scenario"};
    {
        auto assets = std::make_shared<drennvale::AssetManager>();
        assets->Load();
        drennvale::AssetStore::Install(assets);
        AccountsRun run(server, folder, trace);
        ok = PlayAccounts(run);
    }
    trace.push_back(ok ? "accounts scenario done" : "accounts scenario failed");
    return trace;
}

}  // namespace app
