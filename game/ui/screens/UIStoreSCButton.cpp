/*
 * Shows one currency pack and starts its conversion. Setup stores a copy of the pack, and the buy
 * click reads the amount from that copy, so Setup must run before a click.
 */
#include "game/ui/screens/UIStoreSCButton.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Utils.h"

namespace drennvale {

void UIStoreSCButton::Setup(const Catalog::CurrencyPack& pack, int timeAmount) {
    packData = pack;
    if (engine::Text* text = itemAmountText.get()) text->SetText(Utils::Utils::GetFormattedNumber(pack.amount));
    if (engine::Text* text = itemPriceText.get()) text->SetText(Utils::Utils::GetFormattedNumber(pack.price));
    // A timeAmount of 24 gives "24h Reward".
    if (engine::Text* text = itemNameText.get()) text->SetText(std::to_string(timeAmount) + "h Reward");
}

void UIStoreSCButton::OnClickBuyButton() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonBuy);
    // Only the amount is passed on; the price on the label takes no part in the call.
    MyProfile::ConvertHCtoSC(packData.amount, true).Forget();
}

}  // namespace drennvale
