#include "game/ui/AlertManager.h"

#include "game/data/PlayerProfile.h"

namespace drennvale {
namespace {

bool Compute(AlertType flag) {
    switch (flag) {
        case AlertType::hasTimeReward: return PlayerProfile::timeReward.CanCollect();
        case AlertType::hasChapterReward: return !PlayerProfile::chapterRewards.empty();
        case AlertType::canFuse: return PlayerProfile::CanFuseItems();
        case AlertType::canBuySkill: return PlayerProfile::CanBuySkill();
        case AlertType::hasNewItem: return PlayerProfile::HasNewItem();
        case AlertType::canUpgrade: return PlayerProfile::CanUpgrade();
        case AlertType::hasCrate: return PlayerProfile::CanOpenCrate();
        case AlertType::dailyReward: return PlayerProfile::dailyRewardController.CanClaim();
    }
    return false;
}

}  // namespace

void AlertManager::Publish(AlertType type) {
    for (AlertType flag : EnumExtensions::GetFlags(type)) alertState[flag] = Compute(flag);
}

bool AlertManager::GetAlert(AlertType flags) const {
    for (AlertType flag : EnumExtensions::GetFlags(flags)) {
        auto state = alertState.find(flag);
        if (state != alertState.end() && state->second) return true;
    }
    return false;
}

}  // namespace drennvale
