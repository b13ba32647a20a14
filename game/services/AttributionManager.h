#pragma once
#include <string>

namespace drennvale {

// The attribution service. For now it keeps the backend id it was started with; the attribution
// events come with the platform services.
class AttributionManager {
public:
    // Configures and starts attribution for the signed-in backend player.
    static void Initialize(const std::string& backendId);

    static const std::string& backendId();
    static void Reset();
};

}  // namespace drennvale
