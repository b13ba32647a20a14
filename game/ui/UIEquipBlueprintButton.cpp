/*
 * Fills a blueprint counter from the player's owned counts and the shared sprite table.
 */
#include "game/ui/UIEquipBlueprintButton.h"

#include <cstdint>
#include <optional>

#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

namespace {

// A value outside the listed kinds gives no count, and UpdateData then leaves the label's text as
// it was.
std::optional<std::int64_t> Count(BlueprintType type) {
    const auto& owned = PlayerProfile::blueprints;
    switch (type) {
        case BlueprintType::weapon: return owned.weapon;
        case BlueprintType::armor: return owned.armor;
        case BlueprintType::helmet: return owned.helmet;
        case BlueprintType::backpack: return owned.backpack;
        case BlueprintType::tech: return owned.tech;
    }
    return std::nullopt;
}

}  // namespace

void UIEquipBlueprintButton::UpdateData() {
    if (const std::optional<std::int64_t> count = Count(blueprintType); count && itemAmount)
        itemAmount->SetText("x" + Utils::Utils::GetFormattedNumber(*count));
    const AssetManager* assets = AssetManager::Instance();
    const auto index = static_cast<std::size_t>(blueprintType);
    // The kind's numeric value is the index into the icon list. An index past the end keeps the
    // present icon, and a negative value becomes a huge index that fails the same test.
    if (engine::Image* icon = itemIcon.get();
        icon && assets && assets->sprites && index < assets->sprites->bluePrintIcons.size())
        icon->SetSprite({assets->sprites->bluePrintIcons[index]});
}

}  // namespace drennvale
