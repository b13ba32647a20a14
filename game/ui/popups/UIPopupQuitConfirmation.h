#pragma once
#include "game/ui/UIPopup.h"

namespace drennvale {

// Opened by the back key when nothing else is open in the menu: ends the application or closes.
class UIPopupQuitConfirmation : public UIPopup {
public:
    UIPopupQuitConfirmation() { popupType = PopupType::QuitConfirmation; }

    void OnClickConfirm();
    void OnClickCancel();
};

}  // namespace drennvale
