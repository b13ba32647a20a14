/*
 * Logs the object's name when the clicked widget's type is None; other types do nothing.
 */
#include "game/ui/UIEquipItem.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void UIEquipItem::OnClickButton() {
    if (itemType == EquipType::None) engine::Log::Info(gameObject()->name(), " EquipType cannot be 'None'");
}

}  // namespace drennvale
