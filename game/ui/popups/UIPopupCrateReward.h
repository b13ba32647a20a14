#pragma once
#include <string>

#include "game/data/PlayerProfile.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// Covers the wait for a crate's answer and reveals the won item. For now it keeps the opening it is told
// of; its animation, texts and buy button come with the store.
class UIPopupCrateReward : public UIPopup {
public:
    UIPopupCrateReward() { popupType = PopupType::CrateReward; }

    // Each stay of the popup starts the price ladder again.
    void OnEnable() override;

    // Prepares one opening before its request; `usingkey` for a key or video opening, false when paid with
    // hard currency (which moves the price ladder on).
    void Init(const std::string& crateType, bool usingkey);
    // The won item, once the answer is in the profile.
    void SetItem(const PlayerProfile::PlayerItem& playerItem);

    // Openings paid with hard currency during the current stay.
    int openCount() const { return m_OpenCount; }
    const std::string& crateType() const { return m_CrateType; }

private:
    int m_OpenCount = 0;
    std::string m_CrateType = "golden";
};

}  // namespace drennvale
