/*
 * Fills one popup with either a won item or a kind of won blueprints, switching off the picture
 * that does not apply. Both Setup overloads end in HideLater, which schedules Disable by name
 * through the method table, so the name in the table and the one given to Invoke must stay the
 * same.
 */
#include "game/ui/popups/UIPopupGenericReward.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string>

#include "engine/world/GameObject.h"
#include "game/data/AssetManager.h"
#include "game/data/GameItemData.h"
#include "game/data/LootType.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UILootItem.h"

namespace drennvale {
namespace {

// Indexed by the BlueprintType value, so the order must follow the enum: value 0 gives "weapon"
// and the title "WEAPON BLUEPRINTS".
constexpr std::array<const char*, 5> kBlueprintNames = {"weapon", "armor", "helmet", "backpack", "tech"};

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, so each character goes in as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

const engine::MethodTable<UIPopupGenericReward>& UIPopupGenericReward::Methods() {
    static const engine::MethodTable<UIPopupGenericReward> table{{"Disable", &UIPopupGenericReward::Disable}};
    return table;
}

void UIPopupGenericReward::Setup(const PlayerProfile::PlayerItem& playerItem) {
    // An unknown id is logged by the store; the title then stays empty.
    const auto definition = AssetManager::Instance()->GetItem<GameItemData>(playerItem.id);
    if (engine::Text* text = title.get()) text->SetText(definition ? Upper(definition->Name()) : std::string());
    if (UILootItem* blueprint = blueprintInfo.get()) blueprint->gameObject()->SetActive(false);
    if (UIEquipGearButton* item = itemInfo.get()) item->Setup(playerItem, false);
    HideLater();
}

void UIPopupGenericReward::Setup(BlueprintType bpType, int amount) {
    const auto kind = static_cast<std::size_t>(bpType);
    // A kind past the table is titled by its number: 7 gives "7 BLUEPRINTS".
    const std::string name = kind < kBlueprintNames.size() ? kBlueprintNames[kind] : std::to_string(kind);
    if (engine::Text* text = title.get()) text->SetText(Upper(name + " Blueprints"));
    if (UIEquipGearButton* item = itemInfo.get()) item->gameObject()->SetActive(false);
    if (UILootItem* blueprint = blueprintInfo.get()) blueprint->UpdateLoot(amount, LootType::blueprint, "", bpType, -1);
    HideLater();
}

void UIPopupGenericReward::HideLater() {
    // A second announcement while one shows restarts the delay.
    CancelInvoke();
    Invoke("Disable", duration);
}

void UIPopupGenericReward::Disable() { gameObject()->SetActive(false); }

}  // namespace drennvale
