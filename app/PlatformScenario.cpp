#include "app/PlatformScenario.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/ScenarioStepper.h"
#include "content/templates/ServiceTemplates.h"
#include "engine/app/Application.h"
#include "engine/data/Json.h"
#include "engine/net/Http.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/services/AdvertisingId.h"
#include "game/services/AttributionManager.h"
#include "game/services/GameServicesButton.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "game/services/NotificationMgr.h"
#include "game/services/OrvelAdsManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/DeviceBridge.h"
#include "platform/device/DeviceClock.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "platform/notifications/LocalNotifications.h"
#include "server/Backend.h"

namespace app {
namespace {

using drennvale::BackendUtils;
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// timegm reads the fields as UTC, so the host's time zone and daylight saving play no part and two
// local times can be subtracted as read off a clock. struct tm counts years from 1900 and months
// from 0: March 2024 becomes 124 and 2.
std::int64_t SecondsOf(const platform::LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return static_cast<std::int64_t>(timegm(&tm));
}

// "2d 00:05": how long after leaving, on the device's clock face, to the minute.
std::string After(const platform::LocalDateTime& fire, const platform::LocalDateTime& now) {
    // Adding 30 seconds before dividing rounds to the nearest minute. A gap of 2 days, 4 minutes
    // and 45 seconds is 173085 s; with 30 added and divided by 60 it gives 2885 minutes, which is
    // 2 days of 1440 and 5 minutes over, so "2d 00:05".
    const std::int64_t minutes = (SecondsOf(fire) - SecondsOf(now) + 30) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lldd %02lld:%02lld", static_cast<long long>(minutes / 1440),
                  static_cast<long long>(minutes / 60 % 24), static_cast<long long>(minutes % 60));
    return text;
}

// A profile that gives every kind of notification something to say.
void FillProfile(std::int64_t serverNow) {
    // Every time below is relative to the server's clock, not the device's. The silver crate's
    // reset lies a minute in the past, while the golden crate and the daily claim are 4 and 3
    // hours ahead. Energy is 3 short of its maximum.
    drennvale::MyProfile::SetBackendTimestamp(serverNow);
    drennvale::PlayerProfile::items = {{drennvale::EquipType::Weapon, 0, 0, "pistol", "scenario-item", false}};
    drennvale::PlayerProfile::rewaredVideoData.goldenCrateResetTime = serverNow + 4 * kHour;
    drennvale::PlayerProfile::rewaredVideoData.silverCrateResetTime = serverNow - kMinute;
    drennvale::PlayerProfile::dailyRewardController.nextClaim = serverNow + 3 * kHour;
    drennvale::PlayerProfile::energyData.energy = 27;
    drennvale::PlayerProfile::energyData.maxEnergy = 30;
    drennvale::PlayerProfile::energyData.rechargeDuration = 5 * kMinute;
    drennvale::PlayerProfile::energyData.energyTime = serverNow;
    drennvale::PlayerProfile::loaded = true;
}

}  // namespace

std::vector<std::string> RunPlatformScenario(const PlatformScenarioOptions& options, bool& ok) {
    std::vector<std::string> trace;
    ok = false;
    std::string failure;
    // Reads failure when it is called, so the reason must already be set, either by Await or by
    // hand. It returns a copy of the trace so far, and ok keeps the false it was given above.
    auto fail = [&](const std::string& step) {
        trace.push_back(step + ": failed (" + failure + ")");
        return trace;
    };

    // Kept under its concrete type as well, because the scheduled list is read from it after the
    // pause.
    auto notifications = std::make_shared<platform::DesktopNotifications>();
    platform::LocalNotifications::Install(notifications);
    const std::filesystem::path analyticsFile = options.dataFolder / "analytics.jsonl";
    platform::AnalyticsService::Install(std::make_shared<platform::DesktopAnalytics>(analyticsFile));
    platform::AttributionService::Install(std::make_shared<platform::DesktopAttribution>());
    platform::AdvertisingIdService::Install(std::make_shared<platform::DesktopAdvertisingId>());
    platform::AdsService::Install(std::make_shared<platform::DesktopAds>(options.adResult));
    platform::GameServicesClient::Install(
        std::make_shared<platform::DesktopGameServices>(options.backendUrl, options.platformUser));
    // Replaces the list of hosts, so the token check goes to the same backend that the desktop
    // game services were given.
    drennvale::GameServicesMgr::tokenInfoHosts = {options.backendUrl};

    engine::Engine engine;
    Stepper stepper(engine);
    // The stand-ins play the phone.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    content::RegisterServiceTemplates();
    engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
    content::BuildPlatformServices();
    engine::GameObject* buttonObject = content::BuildGameServicesButton(nullptr);
    trace.push_back("platform scenario");

    platform::LoginWithAndroidDeviceIDRequest device;
    device.AndroidDeviceId = platform::DeviceBridge::DeviceUniqueIdentifier();
    device.OS = "Android";
    // An unknown device gets an account instead of an error. Running again on the same store finds
    // that account, and the trace then says "account" rather than "new account".
    device.CreateAccount = true;
    std::optional<platform::LoginResult> login = stepper.Await(BackendUtils::LoginWithAndroidDeviceID(device), failure);
    if (!login) return fail("sign-in by device identifier");
    // The request was sent directly, not through MyProfile, so the identity and the ticket are
    // stored here by hand.
    drennvale::PlayerProfile::id = login->PlayerId;
    drennvale::MyProfile::sessionTicket = login->SessionTicket;
    // What every successful sign-in does next.
    drennvale::MyAnalytics::SetUserId(login->PlayerId);
    drennvale::MyAnalytics::TrackAdvertisingId();
    drennvale::AttributionManager::Instance()->Initialize(login->PlayerId);
    trace.push_back(std::string("sign-in by device identifier: ") + (login->NewlyCreated ? "new account" : "account"));

    std::optional<drennvale::Json::PulledInfo> pulled =
        stepper.Await(BackendUtils::ExecuteCloudscript<drennvale::Json::PulledInfo>("pullInfo"), failure);
    if (!pulled) return fail("pullInfo");
    FillProfile(pulled->backendTime);

    bool socialReady = false;
    // Set before the click, so that an early answer is not missed.
    drennvale::MyProfile::onSocialInfoReady = [&] { socialReady = true; };
    trace.push_back(std::string("game-services button: ") +
                    (drennvale::GameServicesMgr::IsConnected() ? "signed in" : "signed out"));
    buttonObject->GetComponent<drennvale::GameServicesButton>()->OnClickGameServices();
    // Waits for either outcome. A sign-in that ends without calling the hook also ends the wait,
    // and the trace then records a refusal; that is an accepted result, and only the linking steps
    // are left out.
    stepper.Until([&] { return socialReady || !drennvale::GameServicesMgr::Instance()->loginRunning(); });
    if (!socialReady) {
        trace.push_back("game-services sign-in: refused (no platform user)");
    } else {
        // The backend derives the expected identifier from the platform user's name. A mismatch
        // appears in the trace as "NOT verified" but does not stop the scenario.
        const bool verified =
            drennvale::GameServicesMgr::userId == server::Backend::PlatformUserId(options.platformUser);
        trace.push_back(std::string("game-services sign-in: signed in, token checked (user id ") +
                        (verified ? "verified" : "NOT verified") + "), authorisation code received");
        trace.push_back("the account's hook: platform user and a fresh code ready");
        platform::LinkGoogleAccountRequest link;
        link.ServerAuthCode = drennvale::GameServicesMgr::loginKey;
        if (!stepper.Await(BackendUtils::LinkGoogleAccount(link), failure)) return fail("platform account link");
        trace.push_back("platform account linked to the device account");
        // Here success is the error: the code was spent by the first link, so the backend has to
        // refuse it. The refusal's reason goes into the trace and is then cleared, so that it
        // cannot be taken for the cause of a later failure.
        if (stepper.Await(BackendUtils::LinkGoogleAccount(link), failure)) {
            failure = "a used code was accepted";
            return fail("second use of the code");
        }
        trace.push_back("the same code again: " + failure);
        failure.clear();
    }
    for (int i = 0; i < 40; ++i) stepper.Frame();  // the button's next refresh
    trace.push_back(
        std::string("game-services button shows: ") +
        (buttonObject->GetComponent<drennvale::GameServicesButton>()->connected ? "connected" : "disconnected"));

    drennvale::MyAnalytics::TrackNotificationEnabled(drennvale::NotificationMgr::NotificationsEnabled());

    // Pausing makes the game schedule its notifications. The clock is read straight afterwards,
    // and the small gap between the two disappears in the rounding to whole minutes.
    engine::Application::SimulatePause(true);
    const platform::LocalDateTime leftAt = platform::DeviceClock::ToLocal(platform::DeviceClock::NowUtcMs());
    trace.push_back("to the background: " + std::to_string(notifications->scheduled().size()) +
                    " notifications scheduled");
    for (const platform::LocalNotification& n : notifications->scheduled())
        trace.push_back("  after " + After(n.fireTime, leftAt) + " \"" + n.title + "\": " + n.text);
    stepper.Frame();
    engine::Application::SimulatePause(false);
    trace.push_back("back again: " + std::to_string(notifications->scheduled().size()) + " notifications left");

    // The advertising identifier arrives later than the request for it. Waiting for it, plus one
    // more frame, gives its event time to be recorded before the file is read. The wait is
    // limited, and running out of time is not a failure.
    stepper.Until([] { return drennvale::AdvertisingId::cached.has_value(); }, 60);
    stepper.Frame();
    trace.push_back("analytics events:");
    std::ifstream lines(analyticsFile);
    for (std::string line; std::getline(lines, line);) {
        engine::OrderedJson event;
        // Lines that are not JSON objects are passed over. A missing event name prints as empty
        // text and missing parameters as an empty object.
        if (!engine::ParseJson(line, event) || !event.is_object()) continue;
        trace.push_back("  " + event.value("event", std::string()) + " " +
                        engine::DumpJson(event.value("parameters", engine::OrderedJson::object())));
    }
    // The backend pointer is optional; without it the stored events are left out of the trace.
    if (options.backend) {
        trace.push_back("player events stored:");
        for (const auto& event : options.backend->PlayerEvents(login->PlayerId))
            trace.push_back("  " + event.name + " " + event.body);
    }

    drennvale::OrvelAdsManager* ads = drennvale::OrvelAdsManager::Instance();
    std::optional<platform::ShowResult> result;
    // A false return means no ad was started, so there is no result to wait for. Otherwise the
    // callback fills result, and if the wait runs out first the trace says "no answer".
    if (!ads->ShowRewardedAd([&](platform::ShowResult r) { result = r; })) {
        trace.push_back("rewarded video: not ready");
    } else {
        stepper.Until([&] { return result.has_value(); }, 60 * 20);
        trace.push_back(std::string("rewarded video: ") + (result ? platform::ShowResultName(*result) : "no answer"));
    }

    // Quit is announced while the services are still installed, so that handlers reacting to it
    // can use them.
    engine.DispatchApplicationQuit();
    drennvale::MyProfile::onSocialInfoReady = nullptr;
    // The unary plus turns each captureless lambda into a plain function pointer. Every lambda has
    // a type of its own, so without it the braced list would have no common element type and the
    // loop would not compile.
    for (auto reset :
         {+[] { platform::LocalNotifications::Install(nullptr); },
          +[] { platform::AnalyticsService::Install(nullptr); },
          +[] { platform::AttributionService::Install(nullptr); },
          +[] { platform::AdvertisingIdService::Install(nullptr); }, +[] { platform::AdsService::Install(nullptr); },
          +[] { platform::GameServicesClient::Install(nullptr); }})
        reset();
    trace.push_back("platform scenario done");
    // Reached only when no step returned early. A refused game-services sign-in or an ad that was
    // not ready still ends here with ok true.
    ok = true;
    return trace;
}

}  // namespace app
