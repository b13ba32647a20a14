#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"

namespace drennvale {

class UILootItem;

// One day of the daily-rewards calendar: the day's rewards and whether it is claimed (a tick),
// claimable now (the claim button) or next (a countdown to the moment it becomes claimable).
class UIDailyRewardsItem : public engine::Kestrane {
public:
    static constexpr float kTimerPeriod = 1;

    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> claimTimerText;
    engine::Ref<engine::Image> claimedTick;
    engine::Ref<engine::Button> btnClaim;
    // The cell's active loot icons, gathered at its first setup.
    std::vector<engine::Ref<UILootItem>> items;

    static const engine::MethodTable<UIDailyRewardsItem>& Methods();

    // Lays out day index + 1 from the reward table and the profile's daily state; a cell past the table
    // hides itself.
    void Setup(int index);
    // One countdown tick: the remaining time, or at 0 the claim button and no more ticks.
    void UpdateTimer();
    // The claim button: the calendar's claim.
    void OnClickCollect();

private:
    bool m_Gathered = false;
};

}  // namespace drennvale
