#pragma once
#include <functional>

#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// The offer to buy the soft currency missing for a purchase with hard currency, and then to repeat that
// purchase. So far what the purchases call: Setup.
class UIPopupInsufficientSC : public UIPopup {
public:
    UIPopupInsufficientSC() { popupType = PopupType::InsufficientSC; }

    engine::Ref<engine::Text> hcPrice;
    int missingAmount = 0;
    std::function<void()> callback;  // the purchase to run again after the conversion

    // Keeps both until the next Setup and shows the hard-currency price of exactly the missing amount.
    void Setup(int missing, std::function<void()> retry);
};

}  // namespace drennvale
