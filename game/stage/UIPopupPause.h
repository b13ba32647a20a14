#pragma once
#include "game/ui/UIPopup.h"

namespace drennvale {

// The pause popup: game time stops while it is open and the HUD comes back when it closes.
class UIPopupPause : public UIPopup {
public:
    UIPopupPause() { popupType = PopupType::Paused; }
    void OnEnable() override;
    void OnDisable() override;

    void OnClickResume();
    // Asks for confirmation on top; the pause stays open beneath.
    void OnClickBackToMenu();
};

}  // namespace drennvale
