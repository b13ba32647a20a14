#include "game/ui/UIBottomBar.h"

#include "game/data/PlayerProfile.h"

namespace drennvale {

void UIBottomBarButton::UpdateLockedStatus() {
    engine::GameObject* marker = locked.get();
    if (!marker) return;
    const bool lock = screenType == ScreenType::Equip && PlayerProfile::loaded && PlayerProfile::items.empty();
    if (marker->activeSelf() != lock) marker->SetActive(lock);
}

UIBottomBarButton* UIBottomBar::GetButton(ScreenType sType) const {
    for (const engine::Ref<UIBottomBarButton>& button : buttonsList)
        if (UIBottomBarButton* b = button.get(); b && b->screenType == sType) return b;
    return nullptr;
}

}  // namespace drennvale
