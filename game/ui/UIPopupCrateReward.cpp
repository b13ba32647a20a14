/*
 * Records how a crate is opened, counts paid openings and clears the previous item.
 */
#include "game/ui/UIPopupCrateReward.h"

namespace drennvale {

void UIPopupCrateReward::Init(const std::string& type, bool usingkey) {
    crateType = type;
    usingKey = usingkey;
    if (!usingkey) ++openCount;
    item.reset();
}

}  // namespace drennvale
