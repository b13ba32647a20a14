#include "game/ui/UIPopup.h"

#include <utility>

#include "engine/world/GameObject.h"
#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

void UIPopup::OnClickClose() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIPopupClose);
    gameObject()->SetActive(false);
    if (!OnCloseCallback) return;
    // Cleared before it runs, so a callback that opens the popup again may set a new one.
    std::function<void()> callback = std::move(OnCloseCallback);
    OnCloseCallback = nullptr;
    callback();
}

}  // namespace drennvale
