#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

// The shipped settings of the platform services.
inline constexpr std::string_view kAdsGameIdAndroid = "5318008";
inline constexpr std::string_view kAdsGameIdIOS = "5318009";
inline constexpr std::string_view kRewardedVideoPlacement = "rewardedVideo";
inline constexpr std::string_view kAttributionAppId = "drennvale-android";
inline constexpr std::string_view kAttributionPartner = "drennvale";

// Registers "_AttributionManager" (the attribution service's settings). Safe to call more than once.
void RegisterServiceTemplates();

// The platform services' objects of the start-up scene: the game-services sign-in, the local
// notifications and the rewarded-video access point, each surviving scene loads once awake. The start-up
// scene's builder calls it.
void BuildPlatformServices();

// The game-services button of the settings screen, under `parent`.
engine::GameObject* BuildGameServicesButton(engine::GameObject* parent);

}  // namespace content
