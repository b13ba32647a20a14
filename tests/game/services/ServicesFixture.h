/*
 * Gives a test body a stepped engine, a scripted network and a handle to each fake it may want to
 * script or inspect. SetUp clears the process-wide state first and only then installs the fakes,
 * and TearDown runs the same resets while the engine member still exists. In between, the body
 * moves time on through Frames or Seconds, which let pending requests settle before each engine
 * step.
 */
#pragma once
// Shared set-up of the platform services' tests: a fresh engine and preferences, the recording fakes of
// every platform service installed, and the services' process-wide state back at its start.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "platform/ads/AdsService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/backend/FakeBackendService.h"
#include "platform/device/DeviceClock.h"
#include "platform/gameservices/FakeGameServicesClient.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale::testing {

inline void ResetPlatformServices() {
    GameServicesMgr::Reset();
    MyAnalytics::Reset();
    platform::DeviceClock::Reset();
    platform::GameServicesClient::Install(nullptr);
    platform::LocalNotifications::Install(nullptr);
    platform::AnalyticsService::Install(nullptr);
    platform::AttributionService::Install(nullptr);
    platform::AdvertisingIdService::Install(nullptr);
    platform::AdsService::Install(nullptr);
    engine::Http::SetTransport(nullptr);
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDataModel();
        // Must come before the installs below: it puts null in the place of most of these
        // services, so running it later would throw away the fakes just installed.
        ResetPlatformServices();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        gameServices = std::make_shared<platform::FakeGameServicesClient>();
        platform::GameServicesClient::Install(gameServices);
        notifications = std::make_shared<platform::FakeLocalNotifications>();
        platform::LocalNotifications::Install(notifications);
        analytics = std::make_shared<platform::FakeAnalytics>();
        platform::AnalyticsService::Install(analytics);
        attribution = std::make_shared<platform::FakeAttribution>();
        platform::AttributionService::Install(attribution);
        advertising = std::make_shared<platform::FakeAdvertisingId>();
        platform::AdvertisingIdService::Install(advertising);
        ads = std::make_shared<platform::FakeAds>();
        platform::AdsService::Install(ads);
        backend = std::make_shared<platform::FakeBackendService>();
        platform::BackendService::Install(backend);
        http = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(http);
        GameServicesMgr::tokenInfoHosts = {"http://identity.test"};
    }
    void TearDown() override {
        ResetPlatformServices();
        ResetDataModel();
        // After the test only: the engine of this test listens to pauses until it goes.
        engine::Application::Reset();
    }

    // Waits before each step, not after it, so the answer to a request begun in one frame is there
    // for the next. The wait is real time, up to five seconds a frame; the step is a fixed 0.02 s
    // of game time. A count of zero neither waits nor steps.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Http::WaitIdle(std::chrono::seconds(5));
            engine.Step(0.02f);
        }
    }
    // Fifty steps of 0.02 s make a second, so 1.5 gives 75.5, cut to 75 frames. The added half
    // rounds to the nearest frame; without it a product just under a whole number would lose one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 50 + 0.5)); }

    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<platform::FakeGameServicesClient> gameServices;
    std::shared_ptr<platform::FakeLocalNotifications> notifications;
    std::shared_ptr<platform::FakeAnalytics> analytics;
    std::shared_ptr<platform::FakeAttribution> attribution;
    std::shared_ptr<platform::FakeAdvertisingId> advertising;
    std::shared_ptr<platform::FakeAds> ads;
    std::shared_ptr<platform::FakeBackendService> backend;
    std::shared_ptr<engine::ScriptedHttpTransport> http;
};

}  // namespace drennvale::testing
