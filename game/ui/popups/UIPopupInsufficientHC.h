#pragma once
#include "game/ui/UIPopup.h"

namespace drennvale {

// Tells the player the hard currency is short; shows its authored notice until closed.
class UIPopupInsufficientHC : public UIPopup {
public:
    UIPopupInsufficientHC() { popupType = PopupType::InsufficientHC; }
};

}  // namespace drennvale
