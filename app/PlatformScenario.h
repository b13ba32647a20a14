#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"

namespace server {
class Backend;
}

namespace app {

struct PlatformScenarioOptions {
    std::string backendUrl;              // the server the stand-ins talk to
    server::Backend* backend = nullptr;  // the embedded one, to read the stored player events
    std::filesystem::path dataFolder;    // where the desktop analytics file goes
    std::string platformUser;            // empty: the platform sign-in fails
    std::optional<platform::ShowResult> adResult = platform::ShowResult::Finished;  // none: never ready
};

// The platform services headless, against the local backend: the game-services button's sign-in, the
// notifications of a trip to the background, the analytics and player events, a rewarded video. The
// trace carries no secret and no time of day, so two runs print the same.
std::vector<std::string> RunPlatformScenario(const PlatformScenarioOptions& options, bool& ok);

}  // namespace app
