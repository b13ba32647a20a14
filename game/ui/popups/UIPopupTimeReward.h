#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

class UILootItem;

// The timed reward: how long it has accrued on the server clock and, twice a second, what a claim would
// give now: soft currency per whole minute at the Benefits skill's rate, and the blueprints the backend
// draws from the accrual's seed, replayed here draw for draw.
class UIPopupTimeReward : public UIPopup {
public:
    static constexpr float kRefreshPeriod = 0.5f;
    static constexpr int kBlueprintKinds = 5;  // by BlueprintType value

    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> rewardPerMinute;
    // Every loot icon below the popup, gathered when it wakes: 0 soft currency, 1 to 5 the blueprint kinds
    // by value + 1; the rest stay hidden.
    std::vector<engine::Ref<UILootItem>> items;
    engine::Ref<engine::GameObject> collectButton;

    UIPopupTimeReward() { popupType = PopupType::TimeRewards; }

    static const engine::MethodTable<UIPopupTimeReward>& Methods();

    void Awake() override;
    // Refreshes at once, then every half second while enabled.
    void OnEnable() override;
    void OnDisable() override;

    void UpdateInfo();
    // The predicted blueprints by kind: the backend's draws replayed from the seed over the capped time, with
    // the functions the server awards them with. A blueprint cost bound of 0 or less, or one too large to
    // draw, predicts none (logged once).
    std::array<int, kBlueprintKinds> CalculateBlueprints();
    // The predicted soft currency: whole minutes of the capped time at the Benefits rate; 0 before the start.
    int CalculateSC() const;
    // Claims behind the wait overlay once the minimum time has passed; the popup closes, without the close
    // sound or callback, whatever the answer.
    void OnClickClaim();

    // The server clock minus the accrual's start (negative while the clock is behind it), and that capped at
    // the maximum for the rewards.
    static std::int64_t Elapsed();
    static std::int64_t Capped();
    // The Benefits skill's soft currency per minute; 0 without the skill.
    static int Rate();

private:
    static engine::Task<void> Claim(engine::Ref<UIPopupTimeReward> popup);

    bool m_LoggedBadCost = false;
    bool m_LoggedFewIcons = false;
};

}  // namespace drennvale
