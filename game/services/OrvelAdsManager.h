#pragma once
#include <functional>

#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The ad service's result for one rewarded video.
enum class ShowResult { Failed, Skipped, Finished };

// The rewarded-video service. The ad network marks a video of the rewarded placement ready and reports
// how the shown one ended; the game asks it to show one and is told the result.
class OrvelAdsManager : public AutoSingleton<OrvelAdsManager> {
public:
    using ResultHandler = std::function<void(ShowResult)>;

    // Set by the ad network when a rewarded video has loaded.
    bool rewardedReady = false;

    // Shows the ready video and later calls `handler` with its result; returns whether one was shown.
    // Without a ready video it logs that and never calls the handler.
    bool ShowRewardedAd(ResultHandler handler);
    // The ad network's report that the shown video closed; runs the pending handler once.
    void OnRewardedVideoResult(ShowResult result);
    bool isShowing() const { return static_cast<bool>(m_Pending); }

private:
    ResultHandler m_Pending;
};

}  // namespace drennvale
