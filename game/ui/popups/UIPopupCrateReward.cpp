#include "game/ui/popups/UIPopupCrateReward.h"

namespace drennvale {

void UIPopupCrateReward::OnEnable() { m_OpenCount = 0; }

void UIPopupCrateReward::Init(const std::string& crateType, bool usingkey) {
    m_CrateType = crateType;
    if (!usingkey) ++m_OpenCount;
}

// The reveal's animation comes with the store; the item is already in the profile.
void UIPopupCrateReward::SetItem(const PlayerProfile::PlayerItem&) {}

}  // namespace drennvale
