/*
 * Claims the daily reward and writes the server's answer into the static PlayerProfile. A click
 * raises the wait overlay and starts a detached task; the task awaits the call, stores the daily
 * state even for a refusal, and applies the rest only on success. Parts missing from a successful
 * answer keep the profile's old values and are logged. The task ends by taking down the overlay
 * and the popup, also after an exception.
 */
#include "game/ui/popups/UIPopupDailyRewards.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/Enums.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/AlertManager.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIDailyRewardsItem.h"
#include "game/ui/popups/UIPopupGenericReward.h"

namespace drennvale {
namespace {

// The first kind with a gain, in the order the announcement looks at them.
std::optional<std::pair<BlueprintType, std::int64_t>> FirstGain(const Json::Blueprints& gain) {
    const std::array<std::pair<BlueprintType, std::int64_t>, 5> kinds = {{{BlueprintType::armor, gain.armor},
                                                                          {BlueprintType::backpack, gain.backpack},
                                                                          {BlueprintType::helmet, gain.helmet},
                                                                          {BlueprintType::weapon, gain.weapon},
                                                                          {BlueprintType::tech, gain.tech}}};
    // Only one kind is returned: with backpack 3 and weapon 2 the result is backpack 3, and the
    // weapon gain goes unannounced. Zero and negative differences are skipped.
    for (const auto& kind : kinds)
        if (kind.second > 0) return kind;
    return std::nullopt;
}

// Can return null, for instance without a popup manager, so callers test the result before Setup.
UIPopupGenericReward* ShowGenericReward() {
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    return popups ? popups->ShowPopup<UIPopupGenericReward>(PopupType::GenericReward) : nullptr;
}

// The order matters: the blueprint gain is the answer's totals minus the profile's, so the
// profile's counts may be replaced only after the announcement.
void Apply(const Json::CollectDailyRewardResponse& answer) {
    if (answer.virtualCurrency) {
        PlayerProfile::hc = answer.virtualCurrency->HC;
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::goldenKey = answer.virtualCurrency->GK;
        PlayerProfile::silverKey = answer.virtualCurrency->SK;
    } else {
        engine::Log::Error("UIPopupDailyRewards> collectDailyReward answered without currencies; they stay");
    }
    if (answer.energyData)
        PlayerProfile::energyData.Update(*answer.energyData);
    else
        engine::Log::Error("UIPopupDailyRewards> collectDailyReward answered without energy; it stays");
    if (UITopBar* topBar = UITopBar::Instance()) {
        topBar->OnRefreshButton(TopBarButtonType::HC, true);
        topBar->OnRefreshButton(TopBarButtonType::SC, true);
        topBar->OnRefreshButton(TopBarButtonType::Energy, true);
    }
    // A missing id and an empty one are treated alike, as a reward without an item.
    const std::string itemId = answer.itemId.value_or("");
    if (itemId.empty()) {
        // Without blueprints in the answer there is no gain to announce.
        const auto gain = answer.blueprints ? FirstGain(*answer.blueprints - PlayerProfile::blueprints) : std::nullopt;
        if (gain) {
            // The gain is 64-bit while Setup takes an int, so a huge one is capped instead of
            // wrapping. It is above zero here, so no lower bound is needed.
            const auto amount = static_cast<int>(std::min<std::int64_t>(gain->second, std::numeric_limits<int>::max()));
            if (UIPopupGenericReward* reward = ShowGenericReward()) reward->Setup(gain->first, amount);
        }
    } else if (const std::string instanceId = answer.instanceId.value_or(""); instanceId.empty()) {
        engine::Log::Error("UIPopupDailyRewards> collectDailyReward answered item ", itemId,
                           " without an instance id; it is not added");
    } else {
        // Stored first, because the reward popup is filled from the profile's copy of the item.
        PlayerProfile::UpdateItemData(instanceId, itemId, answer.itemClass.value_or(""), answer.rarity, answer.level);
        if (UIPopupGenericReward* reward = ShowGenericReward()) reward->Setup(PlayerProfile::GetItemData(instanceId));
    }
    if (answer.blueprints)
        PlayerProfile::blueprints = *answer.blueprints;
    else
        engine::Log::Error("UIPopupDailyRewards> collectDailyReward answered without blueprints; they stay");
    // Published after the profile writes, so a listener that reads the profile finds the new
    // values.
    AlertManager* alerts = AlertManager::Instance();
    alerts->Publish(AlertType::dailyReward);
    alerts->Publish(AlertType::hasCrate);
}

}  // namespace

void UIPopupDailyRewards::Awake() {
    // A list that is already filled is kept; the search runs only for an empty one.
    if (items.empty())
        for (UIDailyRewardsItem* item : GetComponentsInChildren<UIDailyRewardsItem>(true)) items.emplace_back(item);
}

void UIPopupDailyRewards::OnEnable() {
    // An empty reference is skipped but still uses up its index, so the later cells keep their
    // days.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (UIDailyRewardsItem* item = items[i].get()) item->Setup(static_cast<int>(i));
}

void UIPopupDailyRewards::OnClickCollect() {
    UINetworkWait::Instance()->Toggle(true);
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    // Nobody awaits the task, so it has to catch its own exceptions and take the overlay down
    // itself.
    Collect(this).Forget();
}

// Static, with a Ref instead of `this`: the popup can go away during the await, so it is looked up
// again afterwards and skipped when null.
engine::Task<void> UIPopupDailyRewards::Collect(engine::Ref<UIPopupDailyRewards> popup) {
    // Every way out hides the overlay and the calendar, which is laid out afresh at its next opening.
    auto finish = [&popup] {
        if (UINetworkWait* wait = UINetworkWait::CachedInstance()) wait->Toggle(false);
        if (UIPopupDailyRewards* shown = popup.get()) shown->gameObject()->SetActive(false);
    };
    Json::CollectDailyRewardResponse answer;
    try {
        answer = co_await CloudFunctions::Execute<CloudFunctions::CollectDailyReward>();
    } catch (const std::exception& e) {
        engine::Log::Error("UIPopupDailyRewards> collectDailyReward failed: ", e.what());
        finish();
        co_return;
    }
    // A separate try, so that a failure while applying still reaches finish(). Profile values
    // written before the exception stay.
    try {
        // Kept for a refusal too; an answer without a daily state would reset the calendar, so it keeps its own.
        if (answer.dailyRewardController)
            PlayerProfile::dailyRewardController = *answer.dailyRewardController;
        else
            engine::Log::Error("UIPopupDailyRewards> collectDailyReward answered without a daily state; it stays");
        if (answer.success) Apply(answer);
    } catch (const std::exception& e) {
        engine::Log::Error("UIPopupDailyRewards> applying collectDailyReward failed: ", e.what());
    }
    finish();
}

}  // namespace drennvale
