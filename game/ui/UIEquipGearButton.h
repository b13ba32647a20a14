#pragma once
#include "engine/world/Component.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

// The button of one owned item. For now it keeps the item it shows and shows its object; its content
// comes with the equipment screen.
class UIEquipGearButton : public engine::Kestrane {
public:
    PlayerProfile::PlayerItem item;

    void Setup(const PlayerProfile::PlayerItem& playerItem, bool fromEquip);
};

}  // namespace drennvale
