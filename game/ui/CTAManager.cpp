#include "game/ui/CTAManager.h"

#include <algorithm>

#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {
namespace {

const char* Name(CTAType flag) {
    switch (flag) {
        case CTAType::upgrade: return "upgrade";
        case CTAType::silver_crate: return "silver_crate";
        case CTAType::golden_crate: return "golden_crate";
        case CTAType::battle: return "battle";
        case CTAType::bottom_bar: return "bottom_bar";
        case CTAType::inventory: return "inventory";
    }
    return "";
}

bool NothingEquipped() {
    return std::all_of(PlayerProfile::equippedItems.begin(), PlayerProfile::equippedItems.end(),
                       [](const std::string& id) { return id.empty(); });
}

}  // namespace

std::string CTAManager::Key(CTAType flag) { return std::string("meta_") + Name(flag); }

void CTAManager::Publish(CTAType type, bool setCompleted) {
    const std::vector<CTAType> flags = EnumExtensions::GetFlags(type);
    if (setCompleted)
        for (CTAType flag : flags) MyProfile::FTUESetDone(Key(flag));
    auto on = [&](CTAType flag, bool when) { alertState[flag] = !MyProfile::FTUEIsDone(Key(flag)) && when; };
    for (CTAType flag : flags) {
        switch (flag) {
            case CTAType::upgrade: on(flag, PlayerProfile::GetTotalSkills() == 0); break;
            case CTAType::silver_crate: on(flag, PlayerProfile::silverKey >= 1); break;
            case CTAType::golden_crate: on(flag, PlayerProfile::goldenKey >= 1); break;
            case CTAType::inventory: on(flag, !PlayerProfile::items.empty() && NothingEquipped()); break;
            case CTAType::bottom_bar: alertState[flag] = false; break;
            case CTAType::battle: {
                // The four flags that lead up to a battle first; the battle marker shows when none does.
                Publish(static_cast<CTAType>(39), false);
                const bool before = alertState[CTAType::upgrade] || alertState[CTAType::silver_crate] ||
                                    alertState[CTAType::golden_crate] || alertState[CTAType::inventory];
                on(flag, !before);
                break;
            }
        }
    }
}

}  // namespace drennvale
