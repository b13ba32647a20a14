#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/core/utilities/EnumExtensions.h"

namespace drennvale {

class UIAlertItem;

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

constexpr AlertType operator|(AlertType a, AlertType b) {
    return static_cast<AlertType>(static_cast<int>(a) | static_cast<int>(b));
}

// The hub behind the menu's badges: code that changes the profile publishes the flag it may have
// affected, the hub recomputes it from the profile and refreshes the badges bound to it. Nothing polls.
class AlertManager : public AutoSingleton<AlertManager> {
public:
    // The subscribed badges, each once, in subscription order.
    std::vector<engine::Ref<UIAlertItem>> items;
    // The last computed state of each single flag.
    std::map<AlertType, bool> alertState;

    // Recomputes the flags and refreshes the badges whose flags contain all of them.
    void Publish(AlertType type);
    void Subscribe(UIAlertItem* item);
    void Unsubscribe(UIAlertItem* item);

    // Whether any of the flags was on when last computed.
    bool GetAlert(AlertType flags) const;

private:
    void UpdateAlertState(AlertType flags);
};

}  // namespace drennvale
