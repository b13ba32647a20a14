#pragma once
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/screens/UIEquipSlot.h"

namespace drennvale {

// The chooser shown when an item's type has two slots and both are taken: one choice control over each
// candidate slot, and an exit.
class UIEquipSlotSelector : public engine::Kestrane {
public:
    std::vector<engine::Ref<engine::Transform>> buttons;  // the two choice controls
    engine::Ref<UIEquipGearButton> toEquip;
    std::vector<engine::Ref<UIEquipSlot>> slots;  // the candidates, in slot order

    void Show(UIEquipGearButton* item, const std::vector<UIEquipSlot*>& candidates);
    void OnClickSlot1();
    void OnClickSlot2();
    // Rebuilds the screen, which hides the chooser and shows the whole inventory again.
    void OnClickExit();

private:
    void EquipSlot(int index);
};

}  // namespace drennvale
