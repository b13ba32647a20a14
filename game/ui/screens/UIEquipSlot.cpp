/*
 * Keeps a slot's state in the scene hierarchy: the held item is found afresh among the active
 * children, so there is no separate field to keep in step. OnEquipToggle moves the old button out
 * before the new one in, then sets the placeholder by looking again.
 */
#include "game/ui/screens/UIEquipSlot.h"

#include "engine/world/Transform.h"
#include "game/core/utilities/Const.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/screens/UIScreenEquip.h"

namespace drennvale {

EquipType UIEquipSlot::itemType() const {
    const auto& table = Const::equipmentSlotType;
    // An index outside the table gives None instead of reading past its end.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)]
                                                                : EquipType::None;
}

UIEquipGearButton* UIEquipSlot::equipped() const {
    for (engine::Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* button = child->gameObject()->GetComponent<UIEquipGearButton>()) return button;
    }
    return nullptr;
}

void UIEquipSlot::OnEquipToggle(UIEquipGearButton* item) {
    UIEquipGearButton* held = equipped();
    if (held) {
        const UIScreenEquip* screen = UIScreenEquip::Instance();
        engine::Transform* inventory = screen ? screen->gearTransform.get() : nullptr;
        held->transform()->SetParent(inventory, true);  // the layout group places it again
    }
    // Passing the held button itself therefore only unequips it, as it has just gone back to the
    // inventory.
    if (item && item != held) {
        item->transform()->SetParent(transform(), false);
        item->transform()->SetLocalPosition(engine::Vector3::zero);
    }
    if (engine::GameObject* placeholder = icon.get()) placeholder->SetActive(equipped() == nullptr);
}

}  // namespace drennvale
