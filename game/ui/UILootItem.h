#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/LootType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// One reward slot: an icon and, for amounts, "x" and the amount.
class UILootItem : public engine::Kestrane {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountText;

    // An amount of 0 or less hides an amount slot; an item slot is always shown, without amount. A rarity
    // of 0 or more tints the icon with that rarity's colour.
    void UpdateLoot(std::int64_t amount, LootType type, const std::string& itemId,
                    std::optional<BlueprintType> blueprint = std::nullopt, int rarity = -1);
};

}  // namespace drennvale
