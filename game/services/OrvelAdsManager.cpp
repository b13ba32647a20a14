/*
 * Starts the platform's ad service in Awake and shows videos of one configured placement, handing
 * the caller's callback straight to the service.
 */
#include "game/services/OrvelAdsManager.h"

#include "engine/core/Log.h"

namespace drennvale {

void OrvelAdsManager::Awake() {
    s_Instance = this;
    platform::AdsService::Current()->Initialize(gameIdAndroid, testMode);
}

bool OrvelAdsManager::IsReady() const { return platform::AdsService::Current()->IsReady(rewardedVideoPlacementId); }

bool OrvelAdsManager::ShowRewardedAd(std::function<void(ShowResult)> callback) {
    // Checked again at the moment of showing, as an earlier IsReady answer may be outdated.
    if (!IsReady()) {
        engine::Log::Info("Ad not ready, consider waiting a bit more... or going online");
        return false;
    }
    platform::AdsService::Current()->Show(rewardedVideoPlacementId, std::move(callback));
    return true;
}

}  // namespace drennvale
