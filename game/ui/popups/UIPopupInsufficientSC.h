#pragma once
#include <functional>

#include "engine/routine/Task.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Text;
}

namespace drennvale {

// Offers the soft currency missing for a purchase for hard currency, then repeats the purchase.
class UIPopupInsufficientSC : public UIPopup {
public:
    UIPopupInsufficientSC() { popupType = PopupType::InsufficientSC; }

    engine::Ref<engine::Text> hcPrice;
    int missingAmount = 0;
    // The caller's purchase, run again after a successful conversion.
    std::function<void()> callback;

    // Called right after the popup is shown.
    void Setup(int missing, std::function<void()> purchase);
    void OnClickBuySC();

private:
    engine::Task<void> BuyAsync();
};

}  // namespace drennvale
