#include "game/ui/popups/UIPopupInsufficientSC.h"

#include <utility>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Utils.h"
#include "game/data/Catalog.h"

namespace drennvale {

void UIPopupInsufficientSC::Setup(int missing, std::function<void()> purchase) {
    missingAmount = missing;
    callback = std::move(purchase);
    if (engine::Text* price = hcPrice.get())
        price->SetText("x" +
                       Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(Catalog::ConvertSCtoHC(missing))));
}

void UIPopupInsufficientSC::OnClickBuySC() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonBuy);
    BuyAsync().Forget();
}

engine::Task<void> UIPopupInsufficientSC::BuyAsync() {
    engine::Ref<UIPopupInsufficientSC> self = this;
    const bool ok = co_await MyProfile::ConvertHCtoSC(missingAmount, false);
    UIPopupInsufficientSC* popup = self.get();
    if (!popup) co_return;
    if (ok && popup->callback) {
        // Copied: the purchase may set this popup up again.
        std::function<void()> purchase = popup->callback;
        purchase();
    }
    if ((popup = self.get())) popup->gameObject()->SetActive(false);
}

}  // namespace drennvale
