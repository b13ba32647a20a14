#include "game/ui/UIPopup.h"

#include <utility>

#include "engine/world/GameObject.h"
#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

void UIPopup::OnClickClose() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIPopupClose);
    gameObject()->SetActive(false);
    // Cleared before it runs, so a callback that opens the popup again may set a new one.
    std::function<void()> callback = std::move(OnCloseCallback);
    OnCloseCallback = nullptr;
    if (callback) callback();
    RunOnGone();
}

void UIPopup::HideByManager() {
    gameObject()->SetActive(false);
    // A callback kept past a hide would act at some later, unrelated close.
    OnCloseCallback = nullptr;
    RunOnGone();
}

void UIPopup::RunOnGone() {
    if (!m_OnGone) return;
    std::function<void()> onGone = std::move(m_OnGone);
    m_OnGone = nullptr;
    onGone();
}

}  // namespace drennvale
