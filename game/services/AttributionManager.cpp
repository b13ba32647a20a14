#include "game/services/AttributionManager.h"

#include "engine/data/PlayerPrefs.h"
#include "game/services/MyAnalytics.h"
#include "platform/analytics/AnalyticsService.h"

namespace drennvale {

void AttributionManager::Initialize(const std::string& backendid) {
    const std::string appId = !appGUID_Android.empty() ? appGUID_Android : appGUID_OrvelEditor;
    auto service = platform::AttributionService::Current();
    service->Configure({logLevel, appId, requestAttributionCallback, appAdLimitTracking, attributionPartnerName});
    // The attribution service reads this string from the store itself; "1YNN" claims a notice that the
    // game does not show (kept as the product decided, flagged for review).
    if (!engine::PlayerPrefs::HasKey(kPrivacyKey)) {
        engine::PlayerPrefs::SetString(kPrivacyKey, kDefaultPrivacy);
        engine::PlayerPrefs::Save();
    }
    service->Start();
    if (requestAttributionCallback) {
        engine::Ref<AttributionManager> self = this;
        service->SetAttributionHandler([self](std::string data) {
            if (AttributionManager* manager = self.get()) manager->OnAttribution(data);
        });
    }
    if (!appId.empty()) service->SetIdentityLink({{"backendid", backendid}});
}

void AttributionManager::OnAttribution(const std::string& data) { MyAnalytics::TrackAttribution(data); }

}  // namespace drennvale
