#include "game/ui/UIEquipGearButton.h"

#include "engine/world/GameObject.h"

namespace drennvale {

void UIEquipGearButton::Setup(const PlayerProfile::PlayerItem& playerItem, bool /*fromEquip*/) {
    item = playerItem;
    gameObject()->SetActive(true);
}

}  // namespace drennvale
