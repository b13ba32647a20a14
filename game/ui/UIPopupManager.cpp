#include "game/ui/UIPopupManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace drennvale {

void UIPopupManager::Awake() {
    if (!popupsList.empty()) return;
    for (UIPopup* popup : GetComponentsInChildren<UIPopup>(true)) popupsList.emplace_back(popup);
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

void UIPopupManager::ShowPopupMini(PopupMiniRequest request) { m_PopupMini = std::move(request); }

}  // namespace drennvale
