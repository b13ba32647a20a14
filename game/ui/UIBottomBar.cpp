/*
 * Keeps the bar in step with the screen being shown: it finds that screen's button, updates every
 * button's look, then shows the bar and publishes the change to the markers.
 */
#include "game/ui/UIBottomBar.h"

#include "engine/world/GameObject.h"
#include "game/ui/CTAManager.h"

namespace drennvale {

void UIBottomBar::Awake() {
    SceneInstance::Awake();
    hLayoutGroup = GetComponent<engine::HorizontalLayoutGroup>();
}

void UIBottomBar::OnSetSelectedButton(ScreenType sType) {
    UIBottomBarButton* selected = GetButton(sType);
    if (!selected) {
        gameObject()->SetActive(false);
        return;
    }
    // The unselected buttons are updated too, because they narrow to make room for the selected
    // one.
    for (const engine::Ref<UIBottomBarButton>& listed : buttonsList)
        if (UIBottomBarButton* button = listed.get()) button->SetSelected(button == selected);
    gameObject()->SetActive(true);
    // Markers on the bar's buttons hide while their own screen is the open one.
    CTAManager::Instance()->Publish(CTAType::bottom_bar, false);
}

UIBottomBarButton* UIBottomBar::GetButton(ScreenType sType) const {
    // Empty entries are skipped, and the first button with a matching screen wins.
    for (const engine::Ref<UIBottomBarButton>& listed : buttonsList)
        if (UIBottomBarButton* button = listed.get(); button && button->screenType == sType) return button;
    return nullptr;
}

}  // namespace drennvale
