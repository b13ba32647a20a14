/*
 * Lets the player choose which slot of one type takes an item when the type has more than one.
 * Show keeps the item and the candidates and moves a control over each; a click then looks both
 * up, fills the slot and reloads UIScreenEquip, which hides the chooser. Show has to run first,
 * because EquipSlot works only on what it stored.
 */
#include "game/ui/screens/UIEquipSlotSelector.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "game/ui/screens/UIScreenEquip.h"

namespace drennvale {

void UIEquipSlotSelector::Show(UIEquipGearButton* item, const std::vector<UIEquipSlot*>& candidates) {
    toEquip = item;
    slots.assign(candidates.begin(), candidates.end());
    for (std::size_t i = 0; i < buttons.size() && i < candidates.size(); ++i) {
        engine::Transform* control = buttons[i].get();
        if (control && candidates[i]) control->SetPosition(candidates[i]->transform()->position());
    }
    gameObject()->SetActive(true);
}

void UIEquipSlotSelector::OnClickSlot1() { EquipSlot(0); }
void UIEquipSlotSelector::OnClickSlot2() { EquipSlot(1); }

void UIEquipSlotSelector::EquipSlot(int index) {
    UIEquipSlot* slot =
        index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)].get() : nullptr;
    UIEquipGearButton* item = toEquip.get();
    if (!slot || !item) {
        engine::Log::Error("UIEquipSlotSelector> no slot ", index + 1, " or item to equip");
    } else if (slot->index < 0 || slot->index >= static_cast<int>(PlayerProfile::equippedItems.size())) {
        engine::Log::Error("UIEquipSlotSelector> slot index ", slot->index, " is outside the loadout");
    } else {
        slot->OnEquipToggle(item);
        // The loadout entry must be written before the reload below: Reload binds the slots again
        // from PlayerProfile::equippedItems, so a change made to the slot alone would be lost.
        if (UIScreenEquip* screen = UIScreenEquip::Instance()) screen->SetSlot(slot->index, item->item.instanceId);
    }
    OnClickExit();
}

void UIEquipSlotSelector::OnClickExit() {
    if (UIScreenEquip* screen = UIScreenEquip::Instance()) screen->Reload();
}

}  // namespace drennvale
