#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipGearButton.h"

namespace drennvale {

// One of the fusion screen's three slots: its button shows the item put in, and a tap on it takes the
// item out again through the screen.
class UIFuseSlot : public engine::Kestrane {
public:
    engine::Ref<UIEquipGearButton> gear;

    void Awake() override;
    void OnEnable() override;

    // Holds the button's item, or none with a null button.
    void OnEquipToggle(const UIEquipGearButton* item);

    bool equipped() const { return m_Equipped; }
    // Shows or hides the slot's button with the flag.
    void SetEquipped(bool value);
    // The item held; meaningful only while `equipped`.
    const PlayerProfile::PlayerItem& item() const;

private:
    bool m_Equipped = false;
};

}  // namespace drennvale
