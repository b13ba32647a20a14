/*
 * Paints a reward widget in two layers: ApplyStyle sets the background, the tints and the currency
 * pictures from `lootType`, then the full UpdateLoot adds the picture, amount and visibility that
 * depend on the single reward. OnEnable styles by itself unless a full update did so while the
 * widget was disabled, which `m_StyledBeforeEnable` records. Missing sprite or colour tables are
 * replaced by empty ones, so the painting code reads them without null checks.
 */
#include "game/ui/UILootItem.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Handles.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetHandles.h"
#include "game/data/AssetManager.h"
#include "game/data/ColorsData.h"
#include "game/data/GameItemData.h"
#include "game/data/JsonMath.h"
#include "game/data/SpritesData.h"

namespace drennvale {
namespace {

// The fallback is static, so the returned reference stays valid after the call. The AssetManager
// instance itself must exist.
const SpritesData& Sprites() {
    static const SpritesData kNone;
    const auto& sprites = AssetManager::Instance()->sprites;
    return sprites ? *sprites : kNone;
}

const ColorsData& Colors() {
    static const ColorsData kNone;
    const auto& colors = AssetManager::Instance()->colors;
    return colors ? *colors : kNone;
}

// The palette's colour of a rarity; none (logged) for a rarity the palette lacks.
const engine::Color* RarityColor(int rarity) {
    const auto& colors = Colors().rarityColors;
    if (rarity >= 0 && static_cast<std::size_t>(rarity) < colors.size())
        return &colors[static_cast<std::size_t>(rarity)];
    engine::Log::Error("UILootItem> no colour for rarity ", rarity);
    return nullptr;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->SetSprite(engine::SpriteHandle{sprite});
}

void SetColor(engine::Image* image, const engine::Color& color) {
    if (image) image->SetColor(color);
}

}  // namespace

void UILootItem::OnEnable() {
    m_Enabled = true;
    if (m_StyledBeforeEnable) {
        m_StyledBeforeEnable = false;
        return;
    }
    ApplyStyle();
}

// Clearing both flags makes the next plain enable style the widget again.
void UILootItem::OnDisable() {
    m_Enabled = false;
    m_StyledBeforeEnable = false;
}

void UILootItem::ApplyStyle() {
    // The currency kinds: the icon of the kind on the currency background, tinted with the kind's colour
    // (none: white).
    struct CurrencyStyle {
        LootType type;
        // Pointers to members let one constant table name the field to read, while the sprite and
        // colour tables are looked up at each call.
        SpriteRef SpritesData::*sprite;
        JsonColor ColorsData::*color;
    };
    static constexpr CurrencyStyle kCurrencies[] = {
        {LootType::SC, &SpritesData::scIcon, &ColorsData::iconSC},
        {LootType::HC, &SpritesData::hcIcon, &ColorsData::iconHC},
        {LootType::energy, &SpritesData::energyIcon, &ColorsData::iconEnergy},
        {LootType::goldenKey, &SpritesData::goldenKeyIcon, nullptr},
        {LootType::silverKey, &SpritesData::silverKeyIcon, nullptr},
    };
    const SpritesData& sprites = Sprites();
    const ColorsData& colors = Colors();
    engine::Image* background = hex.get();
    engine::Image* picture = icon.get();
    // Removes the tint a previous item may have left on the background; an item with a known
    // rarity tints it again below.
    SetColor(background, engine::Color::white);
    for (const CurrencyStyle& style : kCurrencies) {
        if (style.type != lootType) continue;
        SetSprite(background, sprites.currencyBackground);
        SetSprite(picture, sprites.*style.sprite);
        SetColor(picture, style.color ? colors.*style.color : engine::Color::white);
        return;
    }
    // The blueprint's picture depends on its kind, which is not stored here, so UpdateLoot sets it
    // after this returns.
    if (lootType == LootType::blueprint) {
        SetSprite(background, sprites.blueprintBackground);
        SetColor(picture, engine::Color::white);
        return;
    }
    if (lootType != LootType::item) {
        engine::Log::Error("UILootItem> unknown loot type ", static_cast<int>(lootType));
        return;
    }
    SetSprite(background, sprites.itemBackground);
    // A rarity of -1 means none, so it skips RarityColor and its error log.
    const engine::Color* tint = rarity >= 0 ? RarityColor(rarity) : nullptr;
    SetColor(picture, tint ? *tint : engine::Color::white);
    if (tint) SetColor(background, *tint);
}

void UILootItem::UpdateLoot(int value) {
    gameObject()->SetActive(value > 0);
    if (engine::Text* text = amount.get()) text->SetText("x" + Utils::Utils::GetFormattedNumber(value));
}

void UILootItem::UpdateLoot(int value, LootType type, const std::string& itemId,
                            std::optional<BlueprintType> blueprintType, int itemRarity) {
    // The type must be set first, as ApplyStyle reads it.
    lootType = type;
    ApplyStyle();
    // Set before the SetActive calls below, because enabling the widget there can run OnEnable,
    // which would otherwise style over this update.
    if (!m_Enabled) m_StyledBeforeEnable = true;
    const SpritesData& sprites = Sprites();
    if (type != LootType::item) {
        UpdateLoot(value);
        if (type != LootType::blueprint) return;
        std::string sprite = sprites.questionMark;
        if (blueprintType) {
            const auto kind = static_cast<std::size_t>(*blueprintType);
            if (kind < sprites.bluePrintIcons.size())
                sprite = sprites.bluePrintIcons[kind];
            else
                engine::Log::Error("UILootItem> no blueprint icon for kind ", static_cast<int>(*blueprintType));
        }
        SetSprite(icon.get(), sprite);
        return;
    }
    std::string sprite = sprites.questionMark;
    if (!itemId.empty()) {
        // An unknown id is logged by the store.
        const auto item = AssetManager::Instance()->GetItem<GameItemData>(itemId);
        if (item && !item->icon.empty())
            sprite = item->icon.front();
        else if (item)
            engine::Log::Error("UILootItem> item ", itemId, " has no icon; the question mark shows");
    }
    SetSprite(icon.get(), sprite);
    if (engine::Text* text = amount.get()) text->SetText("");
    gameObject()->SetActive(true);
    // Replaces the tint ApplyStyle took from the previous `rarity`.
    if (itemRarity >= 0)
        if (const engine::Color* tint = RarityColor(itemRarity)) SetColor(icon.get(), *tint);
    // Stored after the styling: going from -1 to 2, the picture takes colour 2 now and the
    // background stays white until the next ApplyStyle.
    rarity = itemRarity;
}

}  // namespace drennvale
