/*
 * Caches one on/off state per alert flag and pushes the results to the subscribed badges. Publish
 * and Subscribe both recompute the flags concerned first and then read them back through GetAlert,
 * so a badge is refreshed from the cache and never queries the profile here. A badge with several
 * flags is on when at least one of them is.
 */
#include "game/ui/AlertManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIAlertItem.h"

namespace drennvale {
namespace {

// Answers for a single flag only; a combination matches no case and gives false, so callers split
// it with GetFlags first.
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

void AlertManager::UpdateAlertState(AlertType flags) {
    for (AlertType flag : EnumExtensions::GetFlags(flags)) {
        // One failing profile query must not leave the other flags, or the badge, unset.
        bool state = false;
        try {
            state = Compute(flag);
        } catch (const std::exception& e) {
            engine::Log::Error("AlertManager: flag ", static_cast<int>(flag), " could not be computed: ", e.what());
        }
        // A failed query is stored as off and replaces the earlier state.
        alertState[flag] = state;
    }
}

bool AlertManager::GetAlert(AlertType flags) const {
    for (AlertType flag : EnumExtensions::GetFlags(flags)) {
        auto state = alertState.find(flag);
        // A flag that was never computed has no entry and counts as off.
        if (state != alertState.end() && state->second) return true;
    }
    return false;
}

void AlertManager::Publish(AlertType type) {
    UpdateAlertState(type);
    const int bits = static_cast<int>(type);
    // A badge may unsubscribe while it is refreshed; walk a copy.
    const std::vector<engine::Ref<UIAlertItem>> snapshot = items;
    for (const engine::Ref<UIAlertItem>& listed : snapshot) {
        UIAlertItem* item = listed.get();
        // Publishing canFuse (4) reaches a badge of canFuse and hasNewItem (20), but publishing 20
        // does not reach a badge of canFuse alone. The badge's other flags count with their last
        // stored state.
        if (item && (static_cast<int>(item->type) & bits) == bits) item->UpdateAlert(GetAlert(item->type));
    }
}

void AlertManager::Subscribe(UIAlertItem* item) {
    if (!item) return;
    // Computing first gives a new badge its correct state at once, without waiting for a Publish.
    UpdateAlertState(item->type);
    item->UpdateAlert(GetAlert(item->type));
    if (std::none_of(items.begin(), items.end(), [item](const engine::Ref<UIAlertItem>& r) { return r.get() == item; }))
        items.emplace_back(item);
}

void AlertManager::Unsubscribe(UIAlertItem* item) {
    // Entries whose badge no longer exists are cleared out on the same pass.
    std::erase_if(items, [item](const engine::Ref<UIAlertItem>& r) { return !r || r.get() == item; });
}

}  // namespace drennvale
