#pragma once
#include <array>
#include <map>

#include "game/core/singletons/AutoSingleton.h"
#include "game/core/utilities/EnumExtensions.h"

namespace drennvale {

// Badge kinds (bit flags; a badge may combine several).
enum class AlertType : int {
    hasTimeReward = 1,
    hasChapterReward = 2,
    canFuse = 4,
    canBuySkill = 8,
    hasNewItem = 16,
    canUpgrade = 32,
    hasCrate = 64,
    dailyReward = 128,
};

constexpr auto EnumMembers(AlertType) {
    return std::array{AlertType::hasTimeReward, AlertType::hasChapterReward, AlertType::canFuse,
                      AlertType::canBuySkill,   AlertType::hasNewItem,       AlertType::canUpgrade,
                      AlertType::hasCrate,      AlertType::dailyReward};
}

// The hub behind the menu's badges: code that changes the profile publishes the flag it may have
// affected, and the hub recomputes it from the profile. The badge widgets subscribe with the menus.
class AlertManager : public AutoSingleton<AlertManager> {
public:
    // The last computed state of each single flag.
    std::map<AlertType, bool> alertState;

    // Recomputes the flags from the profile.
    void Publish(AlertType type);

    // Whether any of the flags was on when last computed.
    bool GetAlert(AlertType flags) const;
};

}  // namespace drennvale
