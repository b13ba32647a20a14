#pragma once
#include <optional>
#include <string>

#include "game/data/PlayerProfile.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// The menu popup that covers the wait for a crate's answer and reveals the won item. For now it keeps
// what it is told; its animation and texts come with the store.
class UIPopupCrateReward : public UIPopup {
public:
    UIPopupCrateReward() { popupType = PopupType::CrateReward; }

    // Each time it is shown after having been hidden the price ladder starts again.
    void OnEnable() override { openCount = 0; }

    // Prepares one opening before its request: `usingkey` for a key or video opening, false when paid
    // with hard currency (which moves the price ladder on).
    void Init(const std::string& crateType, bool usingkey);
    // The won item, once the answer is in the profile.
    void SetItem(const PlayerProfile::PlayerItem& playerItem) { item = playerItem; }

    // Paid openings during the current stay of the popup.
    int openCount = 0;
    std::string crateType = "golden";
    bool usingKey = false;
    // The item revealed by the last opening; none while an opening waits for its answer.
    std::optional<PlayerProfile::PlayerItem> item;
};

}  // namespace drennvale
