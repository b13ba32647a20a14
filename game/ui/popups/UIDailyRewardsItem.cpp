/*
 * Fills one calendar cell from the reward table and the profile's daily state. Setup hands the
 * day's rewards to the loot icons in a fixed order, hides the icons left over, resets the state
 * widgets, and then compares the index with dayCount to pick tick, button or countdown. The
 * countdown is a repeating UpdateTimer that reads the remaining time anew on each tick and ends by
 * showing the claim button. Claiming is passed up to the parent popup.
 */
#include "game/ui/popups/UIDailyRewardsItem.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/DailyRewardData.h"
#include "game/data/LootType.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UILootItem.h"
#include "game/ui/popups/UIPopupDailyRewards.h"

namespace drennvale {
namespace {

constexpr const char* kUpdateTimer = "UpdateTimer";

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.get()) c->gameObject()->SetActive(active);
}

}  // namespace

const engine::MethodTable<UIDailyRewardsItem>& UIDailyRewardsItem::Methods() {
    static const engine::MethodTable<UIDailyRewardsItem> table{{kUpdateTimer, &UIDailyRewardsItem::UpdateTimer}};
    return table;
}

void UIDailyRewardsItem::Setup(int index) {
    // A countdown left from an earlier setup could otherwise reveal the claim button on a cell
    // that now shows another day.
    CancelInvoke(kUpdateTimer);
    const auto& table = AssetManager::Instance()->dailyRewardData;
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->rewards.size()) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Text* text = dayText.get()) text->SetText("Day " + std::to_string(index + 1));
    // Gathered only once: setups hide unused icons, and a later search for active ones would miss
    // them.
    if (!m_Gathered) {
        m_Gathered = true;
        for (UILootItem* item : GetComponentsInChildren<UILootItem>(false)) items.emplace_back(item);
    }

    const DailyRewardData::Reward& day = table->rewards[static_cast<std::size_t>(index)];
    std::size_t next = 0;
    bool overflow = false;
    // Puts a reward into the next live icon, skipping empty references. With two icons and HC, SK
    // and energy all set, HC and SK are shown and energy only sets the overflow flag.
    auto show = [&](int amount, LootType type, int rarity) {
        while (next < items.size()) {
            if (UILootItem* item = items[next++].get()) {
                item->UpdateLoot(amount, type, "", std::nullopt, rarity);
                return;
            }
        }
        overflow = true;
    };
    if (day.HC > 0) show(day.HC, LootType::HC, -1);
    if (day.SK > 0) show(day.SK, LootType::silverKey, -1);
    if (day.GK > 0) show(day.GK, LootType::goldenKey, -1);
    if (day.energy > 0) show(day.energy, LootType::energy, -1);
    if (day.blueprint > 0) show(day.blueprint, LootType::blueprint, -1);
    // Here 0 counts as a rarity, so only a negative value means no item.
    if (day.randomItemRarity >= 0) show(0, LootType::item, day.randomItemRarity);
    if (overflow)
        engine::Log::Error("UIDailyRewardsItem> day ", index + 1, " has more rewards than its ", items.size(),
                           " loot icons; the first ones show");
    for (; next < items.size(); ++next) SetActive(items[next], false);

    // Every state starts blank; a day later than the current one stays that way.
    SetActive(claimedTick, false);
    if (engine::Text* text = claimTimerText.get()) text->SetText("");
    SetActive(btnClaim, false);

    const Json::DailyRewardController& daily = PlayerProfile::dailyRewardController;
    if (index == daily.dayCount) {
        if (daily.RemainingTime() > 0) {
            // Called directly because the first repeat comes only after kTimerPeriod, and the
            // label was just cleared.
            UpdateTimer();
            InvokeRepeating(kUpdateTimer, kTimerPeriod, kTimerPeriod);
        } else {
            SetActive(btnClaim, true);
        }
    } else if (index < daily.dayCount) {
        SetActive(claimedTick, true);
    }
}

void UIDailyRewardsItem::UpdateTimer() {
    const std::int64_t remaining = PlayerProfile::dailyRewardController.RemainingTime();
    if (remaining > 0) {
        if (engine::Text* text = claimTimerText.get())
            text->SetText("Claim in:\n" + Utils::Utils::FormatTime(remaining, true));
        return;
    }
    if (engine::Text* text = claimTimerText.get()) text->SetText("");
    SetActive(btnClaim, true);
    CancelInvoke(kUpdateTimer);
}

void UIDailyRewardsItem::OnClickCollect() {
    if (UIPopupDailyRewards* popup = GetComponentInParent<UIPopupDailyRewards>(true)) popup->OnClickCollect();
}

}  // namespace drennvale
