#include "game/services/OrvelAdsManager.h"

#include <utility>

#include "engine/core/Log.h"

namespace drennvale {

bool OrvelAdsManager::ShowRewardedAd(ResultHandler handler) {
    if (!rewardedReady || m_Pending) {
        engine::Log::Info("Ad not ready, consider waiting a bit more... or going online");
        return false;
    }
    rewardedReady = false;
    m_Pending = std::move(handler);
    return true;
}

void OrvelAdsManager::OnRewardedVideoResult(ShowResult result) {
    if (!m_Pending) return;
    ResultHandler handler = std::move(m_Pending);
    m_Pending = nullptr;
    if (handler) handler(result);
}

}  // namespace drennvale
