#pragma once
#include <functional>
#include <string>

#include "engine/world/GameObject.h"
#include "platform/ads/AdsService.h"

namespace drennvale {

// The game's access to the rewarded-video service. The reward is the caller's to decide.
class OrvelAdsManager : public engine::Kestrane {
public:
    using ShowResult = platform::ShowResult;

    std::string gameIdAndroid;
    std::string gameIdiOS;  // not used
    bool testMode = true;
    std::string rewardedVideoPlacementId;

    static OrvelAdsManager* Instance() { return s_Instance.get(); }

    void Awake() override;

    bool IsReady() const;
    // Shows the placement's video when one is ready and returns true: `callback` then gets the result once.
    // Otherwise logs, returns false and never calls `callback`, so a caller holds only for an answer to come.
    bool ShowRewardedAd(std::function<void(ShowResult)> callback);

private:
    static inline engine::Ref<OrvelAdsManager> s_Instance;
};

}  // namespace drennvale
