/*
 * Decides which tutorial hints are on, from the profile and from the steps already marked as done.
 * As in the alert hub, states are cached per flag and pushed to subscribers by Publish and
 * Subscribe. In addition, a step can be completed for good: Publish marks it under its key, and
 * Compute then reports it as off. The battle hint depends on the other hints and recomputes them
 * itself.
 */
#include "game/ui/CTAManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/data/EnumNames.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UITutorialCTA.h"

namespace drennvale {

std::string ToString(CTAType type) {
    static constexpr std::pair<CTAType, std::string_view> kNames[] = {
        {CTAType::upgrade, "upgrade"}, {CTAType::silver_crate, "silver_crate"}, {CTAType::golden_crate, "golden_crate"},
        {CTAType::battle, "battle"},   {CTAType::bottom_bar, "bottom_bar"},     {CTAType::inventory, "inventory"}};
    return EnumName(type, kNames);
}

// The name is part of the stored key, "meta_upgrade" for example, so changing a name in ToString
// would lose the progress saved under the old one.
std::string CTAManager::Key(CTAType flag) { return "meta_" + ToString(flag); }

bool CTAManager::Compute(CTAType flag) {
    // A completed step stays off even if its condition below holds again.
    if (MyProfile::FTUEIsDone(Key(flag))) return false;
    switch (flag) {
        case CTAType::upgrade: return PlayerProfile::GetTotalSkills() == 0;
        case CTAType::silver_crate: return PlayerProfile::silverKey > 0;
        case CTAType::golden_crate: return PlayerProfile::goldenKey > 0;
        case CTAType::battle: {
            constexpr CTAType kBefore =
                CTAType::upgrade | CTAType::silver_crate | CTAType::golden_crate | CTAType::inventory;
            // Refreshes the four earlier hints so that the answer does not rest on old states.
            // This calls Compute again, but kBefore leaves out battle, so the recursion ends after
            // one level.
            UpdateCTAState(kBefore);
            // Battle is suggested only when none of the four is on, whether completed or simply
            // not applicable.
            return !GetCTA(kBefore);
        }
        // This hint has no condition of its own, so it never turns on.
        case CTAType::bottom_bar: return false;
        case CTAType::inventory:
            // Needs at least one owned item and nothing equipped; a single filled slot turns the
            // hint off.
            return !PlayerProfile::items.empty() &&
                   std::all_of(PlayerProfile::equippedItems.begin(), PlayerProfile::equippedItems.end(),
                               [](const std::string& id) { return id.empty(); });
    }
    return false;
}

void CTAManager::UpdateCTAState(CTAType flags) {
    for (CTAType flag : EnumExtensions::GetFlags(flags)) {
        bool state = false;
        // An exception leaves this flag off and lets the loop go on to the remaining flags.
        try {
            state = Compute(flag);
        } catch (const std::exception& e) {
            engine::Log::Error("CTAManager: flag ", ToString(flag), " could not be computed: ", e.what());
        }
        alertState[flag] = state;
    }
}

bool CTAManager::GetCTA(CTAType flags) const {
    for (CTAType flag : EnumExtensions::GetFlags(flags)) {
        auto state = alertState.find(flag);
        if (state != alertState.end() && state->second) return true;
    }
    return false;
}

void CTAManager::Publish(CTAType type, bool setCompleted) {
    // Marking comes before the recompute, so the completed hints already go off in this call.
    if (setCompleted)
        for (CTAType flag : EnumExtensions::GetFlags(type)) MyProfile::FTUESetDone(Key(flag));
    UpdateCTAState(type);
    // UpdateCTA may lead to an Unsubscribe, which would change the list during the loop, so a copy
    // is walked.
    const std::vector<engine::Ref<UITutorialCTA>> snapshot = items;
    for (const engine::Ref<UITutorialCTA>& listed : snapshot) {
        UITutorialCTA* item = listed.get();
        if (item && HasAll(item->type, type)) item->UpdateCTA(GetCTA(item->type));
    }
}

void CTAManager::Subscribe(UITutorialCTA* item) {
    if (!item) return;
    UpdateCTAState(item->type);
    item->UpdateCTA(GetCTA(item->type));
    // A repeated Subscribe refreshes the item again but lists it only once.
    if (std::none_of(items.begin(), items.end(),
                     [item](const engine::Ref<UITutorialCTA>& r) { return r.get() == item; }))
        items.emplace_back(item);
}

void CTAManager::Unsubscribe(UITutorialCTA* item) {
    std::erase_if(items, [item](const engine::Ref<UITutorialCTA>& r) { return !r || r.get() == item; });
}

}  // namespace drennvale
