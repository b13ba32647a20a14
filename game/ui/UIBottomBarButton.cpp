/*
 * Remembers a button's resting width and icon position on waking, then derives the selected and
 * unselected looks from them. Sizes and offsets come from the bar, which calls SetSelected() on
 * each button; a click goes the other way, to the screen manager.
 */
#include "game/ui/UIBottomBarButton.h"

#include "engine/world/Transform.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIBottomBar.h"
#include "game/ui/UIScreenManager.h"

namespace drennvale {

void UIBottomBarButton::Awake() {
    btn = GetComponent<engine::Button>();
    rectTransform = engine::RectTransform::Of(this);
    if (rectTransform) origWidth = rectTransform->sizeDelta().x;
    if (btnIcon) origPos = btnIcon->transform()->localPosition();
    if (btnText) btnText->SetEnabled(false);
}

void UIBottomBarButton::OnEnable() { UpdateLockedStatus(); }

void UIBottomBarButton::UpdateLockedStatus() {
    engine::GameObject* lock = locked.get();
    if (!lock) return;
    if (screenType == ScreenType::Equip) {
        // Until the profile is loaded an empty item list proves nothing, so the button stays open.
        lock->SetActive(PlayerProfile::loaded && PlayerProfile::items.empty());
        return;
    }
    if (lock->activeSelf()) lock->SetActive(false);
}

void UIBottomBarButton::SetSelected(bool selected) {
    UIBottomBar* bar = UIBottomBar::Instance();
    engine::RectTransform* rect = rectTransform.get();
    if (!bar || !rect) return;
    // The width may still have been 0 on waking. It is taken here before any factor is applied,
    // since a later reading would be an already scaled width.
    if (origWidth == 0) {
        origWidth = rect->sizeDelta().x;
        // Toggled to have the bar lay its buttons out again with the width now known.
        if (origWidth > 0 && bar->hLayoutGroup) {
            bar->hLayoutGroup->SetChildControlWidth(true);
            bar->hLayoutGroup->SetChildControlWidth(false);
        }
    }
    // One selected and four other buttons add up to five widths, so the bar keeps its total width.
    const float factor = selected ? bar->selectedWidthFactor : 1 - (bar->selectedWidthFactor - 1) / 4;
    // With a factor of 1.7 the others get 1 - 0.7 / 4 = 0.825, so for a width of 200 that is 340 +
    // 4 * 165 = 1000.
    rect->SetSizeDelta({origWidth * factor, rect->sizeDelta().y});
    if (engine::Image* icon = btnIcon.get()) {
        // Measured from the stored position, so selecting twice doesn't lift the icon twice.
        icon->transform()->SetLocalPosition(selected ? origPos + engine::Vector3::up * bar->selectedIconOffset
                                                     : origPos);
        icon->transform()->SetLocalScale(engine::Vector3::one * (selected ? bar->selectedIconScale : 1.0f));
    }
    if (engine::Text* caption = btnText.get()) caption->SetEnabled(selected);
    if (selected && btn) btn->Select();
}

void UIBottomBarButton::OnClickButton() {
    if (locked && locked->activeSelf()) return;
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(screenType);
}

}  // namespace drennvale
