#include "game/ui/screens/UIScreenFuse.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIEquipGearButton.h"

namespace drennvale {

void UIScreenFuse::OnEquipToggleItem(UIEquipGearButton* item) {
    if (!item) return;
    engine::Log::Info("UIScreenFuse> ", item->gameObject()->name(), " clicked; fusion is not built yet");
}

}  // namespace drennvale
