/*
 * Borrows the fire button from its place in the interface while the popup is shown and puts it
 * back after the first shot or on disable. OnEnable records parent, sibling index and local
 * position, and ReturnFireButton restores them. A set m_Button means that the button is on loan.
 */
#include "game/stage/UIPopupTutorialFire.h"

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupTutorialFire::Awake() { s_Instance = this; }

void UIPopupTutorialFire::OnDestroy() {
    // Cleared only by the registered instance, so destroying an older popup does not unregister a
    // newer one.
    if (s_Instance.get() == this) s_Instance.reset();
}

void UIPopupTutorialFire::OnEnable() {
    hasFired = false;
    GUIFireBtn* button = GUIFireBtn::Instance();
    // A button already on loan is not recorded again, since its parent would then be this popup.
    if (!button || m_Button.get()) return;
    engine::Transform* moved = button->transform();
    m_Button = moved;
    m_ButtonParent = moved->parent();
    m_ButtonSibling = moved->GetSiblingIndex();
    m_ButtonLocalPosition = moved->localPosition();
    // Above the backdrop, at the same place on screen.
    moved->SetParent(transform(), true);
}

void UIPopupTutorialFire::Update() {
    if (!hasFired) {
        active = true;
        return;
    }
    ReturnFireButton();
    gameObject()->SetActive(false);
    PrefsWrapper::SetInt(PrefKeys::tutorialFire, 1);
    PrefsWrapper::Save();
}

void UIPopupTutorialFire::OnDisable() {
    active = false;
    ReturnFireButton();
}

void UIPopupTutorialFire::ReturnFireButton() {
    engine::Transform* button = m_Button.get();
    // Reset first, so the second call, from OnDisable after Update has returned the button, does
    // nothing.
    m_Button.reset();
    if (!button) return;
    engine::Transform* parent = nullptr;
    if (UIHUD* hud = UIHUD::Instance()) parent = hud->transform();
    // The recorded parent wins; the HUD is the fallback when that parent no longer exists.
    if (engine::Transform* original = m_ButtonParent.get()) parent = original;
    if (!parent) return;
    button->SetParent(parent, false);
    button->SetLocalPosition(m_ButtonLocalPosition);
    // Set after the parent, because the index counts among that parent's children.
    button->SetSiblingIndex(m_ButtonSibling);
}

}  // namespace drennvale
