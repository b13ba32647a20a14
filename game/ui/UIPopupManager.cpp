/*
 * Finds, shows and hides the popups of one canvas and gives the back key its meaning. What is open
 * is read from the active flags of the listed objects, so there is no second record to keep in
 * step. Sibling order decides which popup is in front: showing one moves it last, and the back key
 * closes the closable one with the highest index. When nothing is showing, the key goes on to the
 * pause or quit handling.
 */
#include "game/ui/UIPopupManager.h"

#include "engine/input/Input.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Utils.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"

namespace drennvale {

void UIPopupManager::Awake() {
    // A list filled beforehand is kept with its order, which decides which of two popups of the
    // same type is found.
    if (popupsList.empty())
        for (UIPopup* popup : GetComponentsInChildren<UIPopup>(true)) popupsList.emplace_back(popup);
    HideAllPopups();
}

void UIPopupManager::Update() {
    // Reset before any early return, so the flag lasts from a close until this manager's next
    // Update.
    _usedBackBtnThisFrame = false;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!IsShowing()) {
        TryPauseGame();
        return;
    }
    UIPopup* front = nullptr;
    int frontIndex = -1;
    for (const engine::Ref<UIPopup>& listed : popupsList) {
        UIPopup* popup = listed.get();
        // A popup that refuses to close is skipped, and one behind it may be closed instead.
        if (!popup || !popup->gameObject()->activeSelf() || !popup->CanClose()) continue;
        const int index = popup->transform()->GetSiblingIndex();
        // With open popups at sibling indices 2 and 5, the one at 5 is closed. The comparison is
        // meaningful only for popups under the same parent.
        if (index > frontIndex) {
            front = popup;
            frontIndex = index;
        }
    }
    // Popups are showing but none may close: the key does nothing and must not reach the pause or
    // quit handling.
    if (!front) return;
    front->OnClickClose();
    _usedBackBtnThisFrame = true;
}

void UIPopupManager::TryPauseGame() {
    if (Utils::InGame()) {
        // In a stage the menu's manager leaves the key alone, so one press does not ask for a
        // pause twice when both managers are running.
        if (IsMenu()) return;
        const UIPopupManagerGame* stagePopups = UIPopupManagerGame::Instance();
        if (stagePopups && stagePopups->IsShowing(PopupType::Paused)) return;
        if (UIHUD* hud = UIHUD::Instance()) hud->OnClickPause();
        return;
    }
    if (!IsMenu()) return;
    // A screen with a back navigation of its own takes the key before the quit confirmation.
    if (UIScreenManager* screens = UIScreenManager::Instance(); screens && screens->OfferBackKey()) return;
    UIPopupManagerMain* menuPopups = UIPopupManagerMain::Instance();
    if (menuPopups && !menuPopups->IsShowing(PopupType::QuitConfirmation))
        menuPopups->ShowPopup(PopupType::QuitConfirmation);
}

UIPopup* UIPopupManager::Find(PopupType type) const {
    for (const engine::Ref<UIPopup>& listed : popupsList)
        if (UIPopup* popup = listed.get(); popup && popup->popupType == type) return popup;
    return nullptr;
}

UIPopup* UIPopupManager::ShowPopup(PopupType type) {
    UIPopup* popup = GetPopup(type);
    if (!popup) return nullptr;
    popup->gameObject()->SetActive(true);
    popup->transform()->SetAsLastSibling();
    return popup;
}

bool UIPopupManager::HidePopup(PopupType type) {
    UIPopup* popup = Find(type);
    // Checked first, because closing a hidden popup would still play the sound and run its
    // callbacks.
    if (!popup || !popup->gameObject()->activeSelf()) return false;
    popup->OnClickClose();
    return true;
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
    // Inactive popups are included on purpose of their stored state: a pending close callback is
    // dropped and a waiting on-gone step runs for them too.
    for (const engine::Ref<UIPopup>& listed : popupsList)
        if (UIPopup* popup = listed.get()) popup->HideByManager();
}

void UIPopupManager::ShowPopupMini(const PopupMiniRequest& request) {
    UIPopupMini* bubble = popupMini.get();
    if (!bubble) {
        engine::Log::Error(name(), ": no tooltip bubble on this canvas");
        return;
    }
    bubble->Show(request);
}

void UIPopupManager::HidePopupMini() {
    if (UIPopupMini* bubble = popupMini.get(); bubble && bubble->gameObject()->activeSelf())
        bubble->gameObject()->SetActive(false);
}

}  // namespace drennvale
