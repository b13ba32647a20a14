#include "game/ui/UIPopupManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Utils.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupManager::Awake() {
    if (!popupsList.empty()) return;
    for (UIPopup* popup : GetComponentsInChildren<UIPopup>(true)) popupsList.emplace_back(popup);
}

void UIPopupManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!IsShowing()) {
        if (IsMenu() || !Utils::InGame() || IsShowing(PopupType::Paused)) return;
        if (UIHUD* hud = UIHUD::Instance()) hud->OnClickPause();
        return;
    }
    UIPopup* top = nullptr;
    for (const engine::Ref<UIPopup>& listed : popupsList) {
        UIPopup* popup = listed.get();
        if (!popup || !popup->gameObject()->activeSelf() || !popup->CanClose()) continue;
        if (!top || popup->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()) top = popup;
    }
    if (top) top->OnClickClose();
}

UIPopup* UIPopupManager::ShowPopup(PopupType type) {
    for (const engine::Ref<UIPopup>& listed : popupsList) {
        UIPopup* popup = listed.get();
        if (!popup || popup->popupType != type) continue;
        popup->gameObject()->SetActive(true);
        popup->transform()->SetAsLastSibling();
        return popup;
    }
    engine::Log::Info("could not find popupType ", static_cast<int>(type));
    return nullptr;
}

bool UIPopupManager::IsShowing() const {
    for (const engine::Ref<UIPopup>& listed : popupsList)
        if (const UIPopup* popup = listed.get(); popup && popup->gameObject()->activeSelf()) return true;
    return false;
}

bool UIPopupManager::IsShowing(PopupType type) const {
    for (const engine::Ref<UIPopup>& listed : popupsList)
        if (const UIPopup* popup = listed.get(); popup && popup->popupType == type && popup->gameObject()->activeSelf())
            return true;
    return false;
}

void UIPopupManager::HideAllPopups() {
    for (const engine::Ref<UIPopup>& listed : popupsList)
        if (UIPopup* popup = listed.get()) popup->gameObject()->SetActive(false);
}

}  // namespace drennvale
