#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipItem.h"

namespace drennvale {

// The button of one owned item: its icon tinted by rarity, its level and four markers. On the equipment
// screen a click opens the item's details; the fusion screen's buttons forward their clicks to it; every
// other user shows the button as a picture, which takes no clicks.
class UIEquipGearButton : public UIEquipItem {
public:
    engine::Ref<engine::Text> itemLvlText;
    std::vector<engine::Ref<engine::Graphic>> rarityPaint;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> alert;
    engine::Ref<engine::GameObject> upgrade;
    PlayerProfile::PlayerItem item;  // a copy of the item shown
    bool fusing = false;             // owned by the fusion screen

    // Shows the item. `fromEquip` only on the equipment screen's inventory: elsewhere the upgradable and new
    // markers stay hidden and the button is a picture. An item without a definition, or without an icon or
    // colour for its rarity, shows the question mark in white (logged once, not at every reload).
    void Setup(const PlayerProfile::PlayerItem& shown, bool fromEquip);

    void UpdateLocked(bool isLocked);
    void UpdateSelected(bool isSelected);
    void UpdateUpgrade(bool canUpgrade);
    void UpdateAlert(bool isAlerted);

    void OnClickItem();

    // Set up for a reward popup or any other place that only shows the item.
    bool IsPicture() const { return !m_FromEquip && !fusing; }

private:
    bool m_FromEquip = false;
    std::string m_Reported;  // the broken item (id and rarity) last logged by this button
};

}  // namespace drennvale
