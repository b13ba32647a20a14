#pragma once
#include "game/ui/UIPopup.h"

namespace drennvale {

// The offer to resume a saved run. Neither answer spends energy or asks the server.
class UIPopupResumeProgress : public UIPopup {
public:
    UIPopupResumeProgress() { popupType = PopupType::ResumeProgress; }

    // Resumes the saved run in the stage.
    void OnClickConfirm();
    // Forgets the saved run, so the next menu start offers nothing.
    void OnClickCancel();
};

}  // namespace drennvale
