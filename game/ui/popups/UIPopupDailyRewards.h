#pragma once
#include <vector>

#include "engine/routine/Task.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

class UIDailyRewardsItem;

// The daily-rewards calendar: one cell per day, laid out afresh from the profile's daily state at every
// opening, and the claim of the day behind the wait overlay. The server decides whether the day is due.
class UIPopupDailyRewards : public UIPopup {
public:
    // Every day cell below the popup, inactive ones included, in hierarchy order; cell i shows day i + 1.
    std::vector<engine::Ref<UIDailyRewardsItem>> items;

    UIPopupDailyRewards() { popupType = PopupType::DailyRewards; }

    void Awake() override;
    void OnEnable() override;

    // Claims the day; the popup closes, without the close sound or callback, whatever the answer.
    void OnClickCollect();

private:
    static engine::Task<void> Collect(engine::Ref<UIPopupDailyRewards> popup);
};

}  // namespace drennvale
