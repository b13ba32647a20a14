#pragma once
#include "game/ui/UIPopup.h"

namespace drennvale {

// The confirmation before leaving the run for the menu.
class UIPopupBackToMenu : public UIPopup {
public:
    UIPopupBackToMenu() { popupType = PopupType::BackToMenu; }

    // Abandons the run: no report is sent and the saved run is deleted.
    void OnClickOK();
    // Back to the pause popup beneath.
    void OnClickCancel();
};

}  // namespace drennvale
