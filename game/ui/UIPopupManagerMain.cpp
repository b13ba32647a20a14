#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {

void UIPopupManagerMain::Awake() {
    s_Instance = this;
    UIPopupManager::Awake();
}

void UIPopupManagerMain::OnDestroy() {
    if (s_Instance.get() == this) s_Instance.reset();
}

}  // namespace drennvale
