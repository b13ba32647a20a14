/*
 * Offers energy for HC or for a rewarded video. Buying checks the balance locally, then BuyAsync
 * asks the backend and copies the answer into the profile before refreshing the top bar, whose
 * counters read from there. A video goes through the ads manager, and its result comes back to
 * OnRewardCallback. Both paths hide the popup once they have a result, and both hold a Ref because
 * the popup may be gone by then.
 */
#include "game/ui/popups/UIPopupBuyEnergy.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"

namespace drennvale {
namespace {

int VideosLeft() { return PlayerProfile::rewaredVideoData.GetRemainingCount("energy"); }

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

void PlaySound(Sfx sfx) {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(sfx);
}

void ToggleWait(bool active) {
    if (UINetworkWait* wait = UINetworkWait::Instance()) wait->Toggle(active);
}

}  // namespace

void UIPopupBuyEnergy::OnEnable() {
    SetText(refillAmountHC, "x" + std::to_string(TitleData::energyData.refillAmount));
    SetText(refillAmountAd, "x" + std::to_string(TitleData::rewardedVideoData.energyAmount));
    SetText(costRefillInHC, "x" + std::to_string(TitleData::energyData.refillCost));
    std::string remaining = std::to_string(VideosLeft()) + " Remaining today";
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(remaining.begin(), remaining.end(), remaining.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(remainingAdsToday, remaining);
    if (engine::GameObject* offer = refillWithAdGO.get()) offer->SetActive(VideosLeft() > 0);
}

void UIPopupBuyEnergy::OnClickBuy() {
    PlaySound(Sfx::UIButtonBuy);
    // Checked before any request, so a short balance leads to the other popup and the network wait
    // never appears. With a cost of 50, a balance of 49 stops here and 50 goes on.
    if (PlayerProfile::hc < TitleData::energyData.refillCost) {
        if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::InsufficientHC);
        return;
    }
    BuyAsync().Forget();
}

engine::Task<void> UIPopupBuyEnergy::BuyAsync() {
    // Taken before the request, since the popup may be destroyed while it runs; after the wait
    // only `self` is used.
    engine::Ref<UIPopupBuyEnergy> self = this;
    ToggleWait(true);
    try {
        const Json::BuyEnergyResponse answer = co_await CloudFunctions::Execute<CloudFunctions::BuyEnergy>();
        // A refusal leaves the profile and top bar as they are, but still lifts the wait and
        // closes the popup.
        if (answer.success) {
            // An answer that agrees but leaves a value out keeps that value as it is.
            if (answer.virtualCurrency)
                PlayerProfile::hc = answer.virtualCurrency->HC;
            else
                engine::Log::Error("UIPopupBuyEnergy: \"buyEnergy\" agreed without virtualCurrency");
            if (answer.energyData)
                PlayerProfile::energyData.Update(*answer.energyData);
            else
                engine::Log::Error("UIPopupBuyEnergy: \"buyEnergy\" agreed without energyData");
            if (UITopBar* bar = UITopBar::Instance()) {
                // Both values are stored by now, so each counter can compare its new amount with
                // its cached one and animate the change.
                bar->OnRefreshButton(TopBarButtonType::Energy, true);
                bar->OnRefreshButton(TopBarButtonType::HC, true);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Info("UIPopupBuyEnergy: \"buyEnergy\" failed: ", e.what());
    }
    // Placed after the try block so that a failed call reaches it too; otherwise the wait would
    // stay on.
    ToggleWait(false);
    if (UIPopupBuyEnergy* popup = self.get()) popup->gameObject()->SetActive(false);
}

void UIPopupBuyEnergy::OnClickVideo() {
    PlaySound(Sfx::UIButtonGeneric);
    // Checked again here, as the count may have changed since OnEnable decided whether to show the
    // offer.
    if (VideosLeft() <= 0) {
        engine::Log::Info("no more ads for today, wait until tomorrow");
        return;
    }
    OrvelAdsManager* ads = OrvelAdsManager::Instance();
    if (!ads) return;
    engine::Ref<UIPopupBuyEnergy> self = this;
    ads->ShowRewardedAd([self](OrvelAdsManager::ShowResult result) {
        if (UIPopupBuyEnergy* popup = self.get()) popup->OnRewardCallback(result);
    });
}

void UIPopupBuyEnergy::OnRewardCallback(OrvelAdsManager::ShowResult result) {
    // Only a video watched to the end is reported: a skipped one must not pay out energy.
    if (result == OrvelAdsManager::ShowResult::Finished) MyProfile::OnRewardedVideo("energy");
    gameObject()->SetActive(false);
}

}  // namespace drennvale
