/*
 * Shows one item's details from its definition, the profile and the upgrade cost tables, and
 * handles the equip and upgrade clicks. Setup keeps a copy of the item, and the clicks act on that
 * copy, not on the screen's selection. An upgrade first compares the price with the profile's sc,
 * then raises the wait overlay and awaits the server in a detached task. The answer goes into the
 * profile before the top bar, this popup and the equip screen are refreshed. Levels count from
 * zero in the data and from one on screen.
 */
#include "game/ui/popups/UIPopupEquipItemDetails.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/ArmorItemData.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/GameItemData.h"
#include "game/data/SkillType.h"
#include "game/data/TechItemData.h"
#include "game/data/TitleData.h"
#include "game/ui/PopupType.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "game/ui/screens/UIScreenEquip.h"

namespace drennvale {

namespace {

// An index outside the list gives T's zero value, so a rarity missing from the tables reads as
// stat 0 and top level 0, which also makes the item not upgradable.
template <class T>
T At(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : T{};
}

// Up to seven significant digits, no group separators.
std::string General(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string AttackTypeName(TechItemData::AttackTypeBonus type) {
    switch (type) {
        case TechItemData::AttackTypeBonus::melee: return "melee";
        case TechItemData::AttackTypeBonus::range: return "range";
        case TechItemData::AttackTypeBonus::air: return "air";
        case TechItemData::AttackTypeBonus::ground: return "ground";
    }
    // Reached only by a value that matches none of the cases; its number is shown instead.
    return std::to_string(static_cast<int>(type));
}

std::string ResistanceLine(const ArmorItemData& armor) {
    // The amount is stored as a fraction: 0.25 is shown as 25%.
    const std::string amount = std::to_string(engine::Mathf::RoundToInt(armor.resistanceAmount * 100.0f));
    switch (armor.resistanceType) {
        case ArmorItemData::ResistanceType::General: return "Damage resistance +" + amount + "%";
        case ArmorItemData::ResistanceType::Exposion: return "Explosion resistance +" + amount + "%";
        case ArmorItemData::ResistanceType::Projectile: return "Projectile resistance +" + amount + "%";
        case ArmorItemData::ResistanceType::None: break;
    }
    // An empty result tells Setup to add no second line to the stats.
    return {};
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.get()) shown->SetText(std::move(text));
}

}  // namespace

// Takes the picture and the equip label from the equip screen's selection, so the selection must
// be set before the popup is enabled. Without one, both keep their former content. Setup does not
// touch the equip label.
void UIPopupEquipItemDetails::OnEnable() {
    const UIScreenEquip* screen = UIScreenEquip::Instance();
    const UIEquipGearButton* selected = screen ? screen->SelectedEquipItem() : nullptr;
    if (!selected) return;
    const engine::Image* shownIcon = selected->itemIcon.get();
    if (engine::Image* icon = itemIcon.get(); icon && shownIcon) icon->SetSprite(shownIcon->sprite());
    SetText(equipUnequipToggle, PlayerProfile::IsItemEquipped(selected->item.instanceId) ? "UNEQUIP" : "EQUIP");
}

// Hiding the popup clears the screen's selection, so the next opening needs a new one.
void UIPopupEquipItemDetails::OnDisable() {
    if (UIScreenEquip* screen = UIScreenEquip::Instance()) screen->SelectedEquipItem(nullptr);
}

// Runs at opening and again after an upgrade, then with the item as the profile now holds it.
void UIPopupEquipItemDetails::Setup(const PlayerProfile::PlayerItem& item) {
    playerItem = item;
    const int r = item.rarity;
    const int L = item.level;
    std::shared_ptr<GameItemData> definition = Catalog::GetItem<GameItemData>(item.id);  // logs an unknown id
    // An unknown id goes on with a default definition, so the code below can read it without null
    // checks.
    if (!definition) definition = std::make_shared<GameItemData>();
    const AssetManager* assets = AssetManager::Instance();

    SetText(itemName, Utils::Utils::ToUpper(definition->Name()));
    SetText(itemDesc, definition->Description());
    SetText(itemStats, {});
    if (engine::Image* icon = itemIcon.get()) {
        // Each rarity has its own picture; a rarity outside the list gets the question mark.
        if (r >= 0 && r < static_cast<int>(definition->icon.size()))
            icon->SetSprite({definition->icon[static_cast<std::size_t>(r)]});
        else if (assets && assets->sprites)
            icon->SetSprite({assets->sprites->questionMark});
    }

    const std::int64_t bp = PlayerProfile::GetBlueprint(item.type);

    std::string label;
    std::string suffix;
    std::string extra;
    switch (item.type) {
        case EquipType::Weapon: label = "Attack"; break;
        case EquipType::Armor:
            label = "Max HP";
            // A definition of another class just gets no resistance line.
            if (const auto* armor = dynamic_cast<const ArmorItemData*>(definition.get()))
                extra = ResistanceLine(*armor);
            break;
        case EquipType::Helmet: label = "Max HP"; break;
        case EquipType::BackPack:
            label = "Magazine capacity";
            suffix = "%";
            break;
        case EquipType::Tech: {
            // If the definition is not a TechItemData, the enum's zero value picks the name.
            const auto* tech = dynamic_cast<const TechItemData*>(definition.get());
            label = "Damage to " + AttackTypeName(tech ? tech->attackTypeBonus : TechItemData::AttackTypeBonus{}) +
                    " units";
            break;
        }
        case EquipType::None: break;
    }

    if (engine::Image* icon = bpIcon.get(); icon && assets && assets->sprites) {
        // The enum's number is the index, so the icon list must be in the order of EquipType.
        const int type = static_cast<int>(item.type);
        const auto& icons = assets->sprites->bluePrintIcons;
        if (type >= 0 && type < static_cast<int>(icons.size()))
            icon->SetSprite({icons[static_cast<std::size_t>(type)]});
    }

    // A level beyond the cost tables has no price: it counts as not upgradable.
    const int M = At(definition->max_level, r);
    const auto& costs = TitleData::upgradesData;
    // Entry L of both tables is the price of going from level L to L + 1, so a fresh item at L = 0
    // pays entry 0.
    const bool priced =
        L >= 0 && L < static_cast<int>(costs.bpCost.size()) && L < static_cast<int>(costs.scCost.size());
    // With M = 10, an item at L = 8 (shown as 9/10) can still go up, while L = 9 (shown as 10/10)
    // cannot.
    const bool upgradable = L + 1 < M && priced;
    // Looks at blueprints only. Too little sc does not block the button; OnClickUpgrade deals with
    // it.
    const bool canUpgrade = upgradable && bp >= static_cast<std::int64_t>(At(costs.bpCost, L));

    // Owned against needed, such as 12/20, or 12/- when there is no next upgrade.
    SetText(upgradeBPPrice, ToString(item.type) + " Blueprints\n<color=yellow>" + std::to_string(bp) + "/" +
                                (upgradable ? std::to_string(At(costs.bpCost, L)) : std::string("-")) + "</color>");

    const float B = static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Berserker));
    const float base = At(definition->stat_base, r);
    const float perLevel = At(definition->stat_per_level, r);
    const float raw = base + perLevel * static_cast<float>(L);
    // The skill adds B percent, rounded down. With base 100, 15 per level, L = 2 and B = 5, raw is
    // 130, the bonus 6.5 becomes 6, and current is 136.
    const float current = raw + std::floor(raw * B * 0.01f);
    std::string gain;
    if (canUpgrade) {
        // The bonus is rounded down anew for the next level, so the gain can differ from perLevel.
        // In the same example next is 145, its bonus 7.25 becomes 7, and the gain is 152 - 136 =
        // 16, not 15.
        const float next = base + perLevel * static_cast<float>(L + 1);
        gain = "(<color=yellow>+ " + General((next + std::floor(next * B * 0.01f)) - current) + suffix + "</color>)";
    }
    std::string stats =
        label + " + " + std::to_string(static_cast<long long>(std::round(current))) + suffix + " " + gain;
    if (!extra.empty()) stats += "\n" + extra;
    SetText(itemStats, std::move(stats));

    if (upgradable) SetText(upgradeSCPrice, "x" + std::to_string(At(costs.scCost, L)));
    if (engine::Button* button = upgradeButton.get()) {
        // Hidden when there is no next level or no price; visible but not clickable when only
        // blueprints are short.
        button->SetInteractable(canUpgrade);
        button->gameObject()->SetActive(upgradable);
    }
    SetText(itemLvl, "Lv. " + std::to_string(L + 1) + "/" + std::to_string(M));
    SetText(itemRarity, Utils::Utils::ToUpper(Utils::Utils::RarityString(r)));

    // A missing colour table or a rarity outside it paints white.
    const bool hasColor =
        assets && assets->colors && r >= 0 && r < static_cast<int>(assets->colors->rarityColors.size());
    const engine::Color color =
        hasColor ? assets->colors->rarityColors[static_cast<std::size_t>(r)] : engine::Color::white;
    for (const engine::Ref<engine::Graphic>& paint : rarityPaint)
        if (engine::Graphic* graphic = paint.get()) graphic->SetColor(color);
}

void UIPopupEquipItemDetails::OnClickEquipToggle() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    // The item shown here, wherever the last re-sort put its button.
    if (UIScreenEquip* screen = UIScreenEquip::Instance()) screen->OnEquipToggleItem(playerItem.instanceId);
    gameObject()->SetActive(false);
}

void UIPopupEquipItemDetails::OnClickUpgrade() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    const auto& costs = TitleData::upgradesData.scCost;
    const int L = playerItem.level;
    // Checked again because the click reads the table directly. Blueprints and the top level are
    // not tested here; Setup expresses them through the button's state.
    if (L < 0 || L >= static_cast<int>(costs.size())) {
        engine::Log::Error("UIPopupEquipItemDetails> no upgrade price for level ", L + 1);
        return;
    }
    const int price = costs[static_cast<std::size_t>(L)];
    // With a price of 500 and 320 in the profile, the popup is told that 180 are missing. This
    // path returns before the overlay goes up.
    if (PlayerProfile::sc < price) {
        UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
        auto* insufficient = popups ? popups->ShowPopup<UIPopupInsufficientSC>(PopupType::InsufficientSC) : nullptr;
        if (insufficient) {
            // The callback may run after this popup is gone, so it holds a Ref and does nothing
            // when that gives null.
            engine::Ref<UIPopupEquipItemDetails> self = this;
            insufficient->Setup(price - PlayerProfile::sc, [self] {
                if (UIPopupEquipItemDetails* popup = self.get()) popup->OnClickUpgrade();
            });
        }
        return;
    }
    // Raised before the task starts; WaitOff inside the task lowers it.
    UINetworkWait::Instance()->Toggle(true);
    Upgrade(this, playerItem.instanceId).Forget();
}

// The id is taken by value because the task outlives the click, and Setup may replace playerItem
// during the wait.
engine::Task<void> UIPopupEquipItemDetails::Upgrade(engine::Ref<UIPopupEquipItemDetails> popup,
                                                    std::string instanceId) {
    // The overlay goes off on every way out.
    struct WaitOff {
        // As a local of the coroutine it is destroyed at each co_return and at the normal end, so
        // the overlay stays up until the views have been refreshed.
        ~WaitOff() {
            if (UINetworkWait* wait = UINetworkWait::Instance()) wait->Toggle(false);
        }
    } waitOff;
    Json::ItemModifyResponse answer;
    try {
        CloudFunctions::UpgradeItem::Parameters parameters;
        parameters.instanceId = instanceId;
        answer = co_await CloudFunctions::Execute<CloudFunctions::UpgradeItem>(parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("UIPopupEquipItemDetails> upgradeItem failed: ", e.what());
        co_return;
    }
    // A refusal leaves the profile and the views as they are.
    if (!answer.success) co_return;

    const std::string upgraded = answer.instanceId.value_or("");
    // Read before the update, because the owned item supplies the id and type that the answer may
    // lack.
    const PlayerProfile::PlayerItem owned = PlayerProfile::GetItemData(upgraded);
    if (upgraded.empty()) {
        engine::Log::Error("UIPopupEquipItemDetails> upgradeItem answered without the item; it keeps its level");
    } else {
        const auto type = static_cast<std::size_t>(owned.type);
        // The answer's class comes first, then the one belonging to the owned item's type, then an
        // empty one. A negative type turns into a huge size_t and fails the bound. The view may
        // point into `answer`, which outlives its use.
        const std::string_view itemClass = answer.itemClass                       ? std::string_view(*answer.itemClass)
                                           : type < Const::itemClassToType.size() ? Const::itemClassToType[type]
                                                                                  : std::string_view();
        PlayerProfile::UpdateItemData(upgraded, answer.itemId.value_or(owned.id), itemClass, answer.rarity,
                                      answer.level);
    }
    // Values the answer lacks keep what the profile had.
    if (answer.blueprints)
        PlayerProfile::blueprints = *answer.blueprints;
    else
        engine::Log::Error("UIPopupEquipItemDetails> upgradeItem answered without blueprints; they stay as they were");
    if (answer.virtualCurrency) {
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::hc = answer.virtualCurrency->HC;
    } else {
        engine::Log::Error("UIPopupEquipItemDetails> upgradeItem answered without currencies; they stay as they were");
    }
    if (UITopBar* topBar = UITopBar::Instance()) {
        topBar->OnRefreshButton(TopBarButtonType::HC, true);
        topBar->OnRefreshButton(TopBarButtonType::SC, true);
    }
    // Read back from the profile so that the popup shows what was stored; without an id in the
    // answer, the requested item is shown.
    if (UIPopupEquipItemDetails* shown = popup.get())
        shown->Setup(PlayerProfile::GetItemData(upgraded.empty() ? instanceId : upgraded));
    // Done even if the popup is gone, since the screen shows the same profile data.
    if (UIScreenEquip* screen = UIScreenEquip::Instance()) screen->Reload();
}

}  // namespace drennvale
