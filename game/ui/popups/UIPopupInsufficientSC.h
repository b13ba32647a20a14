#pragma once
#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// Offers the soft currency missing for a purchase for hard currency, then repeats that purchase.
class UIPopupInsufficientSC : public UIPopup {
public:
    // The hard-currency price of the missing amount.
    engine::Ref<engine::Text> hcPrice;
    int missingAmount = 0;
    // The purchase to repeat after a conversion.
    std::function<void()> callback;

    UIPopupInsufficientSC() { popupType = PopupType::InsufficientSC; }

    // Called right after the popup is shown.
    void Setup(int missing, std::function<void()> retry);
};

}  // namespace drennvale
