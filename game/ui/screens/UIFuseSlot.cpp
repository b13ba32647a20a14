/*
 * Keeps a slot's flag and its button's visibility in step, since both are written in SetEquipped
 * and the other methods go through it. The item lives in the button, so emptying the slot hides it
 * without erasing it.
 */
#include "game/ui/screens/UIFuseSlot.h"

#include "engine/world/GameObject.h"

namespace drennvale {

void UIFuseSlot::Awake() {
    if (UIEquipGearButton* button = gear.get()) button->fusing = true;
}

void UIFuseSlot::OnEnable() { SetEquipped(false); }

void UIFuseSlot::OnEquipToggle(const UIEquipGearButton* item) {
    if (!item) {
        SetEquipped(false);
        return;
    }
    if (UIEquipGearButton* button = gear.get()) button->Setup(item->item, false);
    SetEquipped(true);
}

void UIFuseSlot::SetEquipped(bool value) {
    m_Equipped = value;
    if (UIEquipGearButton* button = gear.get(); button && button->gameObject()->activeSelf() != value)
        button->gameObject()->SetActive(value);
}

const PlayerProfile::PlayerItem& UIFuseSlot::item() const {
    // Static, so the returned reference stays valid when there is no button.
    static const PlayerProfile::PlayerItem kNone;
    const UIEquipGearButton* button = gear.get();
    return button ? button->item : kNone;
}

}  // namespace drennvale
