/*
 * Keeps the shortfall and the purchase to repeat, and shows what the catalog's conversion asks for
 * that shortfall, as "x" and the formatted number.
 */
#include "game/ui/popups/UIPopupInsufficientSC.h"

#include <utility>

#include "game/core/utilities/Utils.h"
#include "game/data/Catalog.h"

namespace drennvale {

void UIPopupInsufficientSC::Setup(int missing, std::function<void()> retry) {
    missingAmount = missing;
    callback = std::move(retry);
    if (engine::Text* price = hcPrice.get())
        price->SetText("x" +
                       Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(Catalog::ConvertSCtoHC(missing))));
}

}  // namespace drennvale
