/*
 * Puts fakes in place of the platform services behind sign-in before each test and takes them out
 * afterwards. SetUp removes surviving services, runs the base set-up, installs the first fakes,
 * loads scene 0 with one frame, and then prepares the backend's answers and the web pages. Tests
 * add a monitor and a profile themselves or through StartSignedIn, and pass time by stepping the
 * engine in frames of kDt. The fixture shares ownership of the fakes, so a test can change or
 * inspect them after they are installed.
 */
#pragma once
// Shared set-up of the account tests: the data-model fixture with the scripted backend, a monitor whose
// pages answer, and the start-up scene at build index 0.
#include <memory>
#include <string>

#include "engine/data/Json.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/services/AttributionManager.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/backend/FakeBackendService.h"
#include "platform/device/DeviceBridge.h"
#include "platform/gameservices/FakeGameServicesClient.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale::testing {

class AccountTest : public DataModelTest {
protected:
    void SetUp() override {
        DestroyServices();
        DataModelTest::SetUp();
        MyAnalytics::Reset();
        GameServicesMgr::Reset();
        gameServices = std::make_shared<platform::FakeGameServicesClient>();
        platform::GameServicesClient::Install(gameServices);
        analytics = std::make_shared<platform::FakeAnalytics>();
        platform::AnalyticsService::Install(analytics);
        attribution = std::make_shared<platform::FakeAttribution>();
        platform::AttributionService::Install(attribution);
        platform::DeviceBridge::Reset();
        platform::DeviceBridge::SetDeviceUniqueIdentifier("engine-device-1");
        engine::SceneManager::Register(0, "Start", [] {});
        engine::SceneManager::Register(1, "Menu", [] {});
        engine::SceneManager::LoadScene(0);
        // The load is carried out by a step, hence one frame here. Before a dot, engine is the
        // object inherited from the base fixture; before :: it is the namespace.
        engine.Step(kDt);
        // Adds the manager only when none is registered, so that there are not two.
        if (!GameServicesMgr::Instance())
            engine::GameObject::Create("GameServicesMgr")->AddComponent<GameServicesMgr>();
        backend = std::make_shared<platform::FakeBackendService>();
        // Starts signed out. The three sign-in methods answer with different players, so a test
        // can tell from the id which one was used.
        backend->loggedIn = false;
        backend->loginWithAndroidDeviceID.defaultResult = Answer("player-A", "ticket-A");
        backend->loginWithGoogleAccount.defaultResult = Answer("player-G", "ticket-G");
        backend->loginWithCustomID.defaultResult = Answer("player-C", "ticket-C");
        backend->executeCloudScript.defaultResult.FunctionResult = engine::Json::parse(ReadFixture("profile_new.json"));
        platform::BackendService::Install(backend);
        pages = std::make_shared<engine::ScriptedHttpTransport>();
        // Answers are set by path; the host part comes from the monitor's list in AddMonitor.
        pages->Answer("/status.html", 200, "ok");
        pages->Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
        engine::Http::SetTransport(pages);
    }
    void TearDown() override {
        // The profile and the monitor go first, so neither is alive while the transport and the
        // fakes are removed. The base fixture is torn down last, after everything built on it.
        DestroyServices();
        engine::Http::SetTransport(nullptr);
        engine::SceneManager::ClearRegistry();
        platform::DeviceBridge::Reset();
        GameServicesMgr::Reset();
        MyAnalytics::Reset();
        platform::GameServicesClient::Install(nullptr);
        platform::AnalyticsService::Install(nullptr);
        platform::AttributionService::Install(nullptr);
        DataModelTest::TearDown();
    }

    // A sign-in answer with the title data fixture and the given account information.
    platform::LoginResult Answer(const std::string& player, const std::string& ticket,
                                 platform::UserAccountInfo info = {}) {
        platform::LoginResult result;
        result.PlayerId = player;
        result.SessionTicket = ticket;
        result.LastLoginTime = 1798365600000LL;
        platform::PlayerInfoPayload payload;
        std::vector<platform::TitleDataEntry> entries;
        for (const auto& [key, value] : TitleFixture()) entries.push_back({key, value});
        payload.TitleData = std::move(entries);
        // Here info is the function's own copy. Its id is overwritten to agree with the result,
        // while the creation time is filled in only when it is 0, so a test can pass its own.
        info.PlayerId = player;
        if (info.Created == 0) info.Created = 1798000000000LL;
        payload.AccountInfo = info;
        result.InfoResultPayload = std::move(payload);
        return result;
    }

    // The persistent services of an earlier case in the same test.
    static void DestroyServices() {
        // Destroyed at once, because a queued destroy would need another frame and the old
        // instance would still be found until then. A missing instance is skipped, so this can run
        // at any time.
        if (MyProfile* profile = MyProfile::Instance()) engine::Object::DestroyImmediate(profile->gameObject());
        if (ConnectionStatus* monitor = ConnectionStatus::Instance())
            engine::Object::DestroyImmediate(monitor->gameObject());
    }

    ConnectionStatus* AddMonitor() {
        auto* monitor = engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>();
        // Replaced before the first step, so the monitor's checks go to the scripted pages.
        monitor->hosts = {"http://pages.test/"};
        return monitor;
    }
    MyProfile* AddProfile() { return engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>(); }

    // A monitor and a profile service, run until the first sign-in's profile is loaded.
    MyProfile* StartSignedIn() {
        AddMonitor();
        MyProfile* profile = AddProfile();
        // Two seconds are 100 frames, during which the sign-in and the profile load run against
        // the scripted answers.
        StepSeconds(2);
        backend->loggedIn = true;
        return profile;
    }

    void StepSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: 0.035 seconds are 1.75
        // frames and give 2 steps, not 1.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) engine.Step(kDt);
    }

    static constexpr float kDt = 0.02f;
    std::shared_ptr<platform::FakeBackendService> backend;
    std::shared_ptr<engine::ScriptedHttpTransport> pages;
    std::shared_ptr<platform::FakeGameServicesClient> gameServices;
    std::shared_ptr<platform::FakeAnalytics> analytics;
    std::shared_ptr<platform::FakeAttribution> attribution;
};

}  // namespace drennvale::testing
