#pragma once
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"

namespace drennvale {

class UIEquipGearButton;

// One equipment slot of the equipment screen. A slot holds an item by having that item's inventory button
// parented under it; its placeholder shows while it holds none.
class UIEquipSlot : public engine::Kestrane {
public:
    engine::Ref<engine::GameObject> icon;  // the placeholder
    int index = 0;                         // 0-5, set by the screen when it wakes

    // The slot table's type at `index`.
    EquipType itemType() const;
    // The first active inventory button among the slot's children; none when the slot is empty.
    UIEquipGearButton* equipped() const;

    // Gives the held button back to the inventory, then takes `item` (none: stays empty).
    void OnEquipToggle(UIEquipGearButton* item);
};

}  // namespace drennvale
