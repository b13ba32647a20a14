/*
 * Registers the manager as the instance before the base class hides its popups.
 */
#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {

void UIPopupManagerMain::Awake() {
    s_Instance = this;
    UIPopupManager::Awake();
}

}  // namespace drennvale
