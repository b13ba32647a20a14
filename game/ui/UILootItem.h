#pragma once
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

// One reward of one kind: a picture on a background styled by the kind (tinted by rarity for items) and
// "x" with the amount. The calendar, the timed reward, the chapter rewards and the reached-stage popup
// show their rewards with it.
class UILootItem : public engine::Kestrane {
public:
    engine::Ref<engine::Image> hex;  // the background shape
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amount;
    LootType lootType = LootType::SC;
    // The item rarity of the last full update of an item; -1 for none. Kept across re-uses, so the
    // background takes it at the next styling.
    int rarity = -1;

    // Styles the icon for its kind, unless a full update styled it on its way to being enabled (a parent's
    // enable fills its loot icons before theirs runs).
    void OnEnable() override;
    void OnDisable() override;

    // Shown exactly when the amount is above 0, with "x" and the amount in thousands.
    void UpdateLoot(int value);
    // Takes the kind and styles it. An item is always shown, without amount, with its definition's icon
    // (the question mark without an id) tinted by a rarity of 0 or more; a blueprint shows its kind's
    // icon (the question mark without a kind).
    void UpdateLoot(int value, LootType type, const std::string& itemId,
                    std::optional<BlueprintType> blueprintType = std::nullopt, int itemRarity = -1);

private:
    void ApplyStyle();

    bool m_Enabled = false;
    bool m_StyledBeforeEnable = false;
};

}  // namespace drennvale
