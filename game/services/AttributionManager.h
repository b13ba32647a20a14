#pragma once
#include <string>
#include <string_view>

#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// Starts the install-attribution service once the player has signed in to the backend, links it to the
// backend player id and forwards its attribution answer to the analytics.
class AttributionManager : public AutoSingleton<AttributionManager> {
public:
    static constexpr std::string_view pathToResources = "_AttributionManager";
    static constexpr bool dontDestroy = true;
    static constexpr const char* kPrivacyKey = "IABUSPrivacy_String";
    // Version 1, notice given, no opt-out of sale, not covered by the limited service provider agreement.
    static constexpr const char* kDefaultPrivacy = "1YNN";

    std::string appGUID_OrvelEditor, appGUID_iOS, appGUID_Android, appGUID_WindowsPC, appGUID_MacOS, appGUID_Linux,
        appGUID_WebGL;
    std::string attributionPartnerName;
    bool appAdLimitTracking = false;
    int logLevel = 0;
    bool requestAttributionCallback = false;

    void Initialize(const std::string& backendid);
    void OnAttribution(const std::string& data);
};

}  // namespace drennvale
