#include "game/ui/UILootItem.h"

#include <string>

#include "engine/data/Handles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/ColorsData.h"
#include "game/data/GameItemData.h"

namespace drennvale {
namespace {

constexpr const char* kQuestionMark = "icon_question_mark";

std::string AmountIcon(LootType type, std::optional<BlueprintType> blueprint) {
    switch (type) {
        case LootType::SC: return "icon_sc";
        case LootType::HC: return "icon_hc";
        case LootType::energy: return "icon_energy";
        case LootType::goldenKey: return "icon_key_golden";
        case LootType::silverKey: return "icon_key_silver";
        case LootType::blueprint:
            if (!blueprint) return kQuestionMark;
            switch (*blueprint) {
                case BlueprintType::weapon: return "icon_bp_weapon";
                case BlueprintType::armor: return "icon_bp_armor";
                case BlueprintType::helmet: return "icon_bp_helmet";
                case BlueprintType::backpack: return "icon_bp_backpack";
                case BlueprintType::tech: return "icon_bp_tech";
            }
            return kQuestionMark;
        case LootType::item: break;
    }
    return kQuestionMark;
}

}  // namespace

void UILootItem::UpdateLoot(std::int64_t amount, LootType type, const std::string& itemId,
                            std::optional<BlueprintType> blueprint, int rarity) {
    std::string sprite;
    if (type == LootType::item) {
        sprite = kQuestionMark;
        if (!itemId.empty()) {
            const auto item = AssetManager::Instance()->GetItem(itemId);
            if (item && !item->icon.empty()) sprite = item->icon.front();
        }
        if (engine::Text* text = amountText.get()) text->SetText("");
        gameObject()->SetActive(true);
    } else {
        sprite = AmountIcon(type, blueprint);
        const std::int32_t shown = amount > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(amount);
        if (engine::Text* text = amountText.get()) text->SetText("x" + Utils::Utils::GetFormattedNumber(shown));
        gameObject()->SetActive(amount > 0);
    }
    engine::Image* image = icon.get();
    if (!image) return;
    image->SetSprite(engine::SpriteHandle{sprite});
    const auto& colors = AssetManager::Instance()->colors->rarityColors;
    if (rarity >= 0 && rarity < static_cast<int>(colors.size())) image->SetColor(colors[static_cast<size_t>(rarity)]);
}

}  // namespace drennvale
