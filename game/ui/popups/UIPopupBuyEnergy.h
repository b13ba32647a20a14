#pragma once
#include "engine/routine/Task.h"
#include "engine/world/Object.h"
#include "game/services/OrvelAdsManager.h"
#include "game/ui/UIPopup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace drennvale {

// Refills energy for hard currency ("buyEnergy") or for a watched rewarded video, a few times a day.
class UIPopupBuyEnergy : public UIPopup {
public:
    UIPopupBuyEnergy() { popupType = PopupType::BuyEnergy; }

    engine::Ref<engine::Text> refillAmountHC;
    engine::Ref<engine::Text> refillAmountAd;
    engine::Ref<engine::Text> remainingAdsToday;
    engine::Ref<engine::Text> costRefillInHC;
    // The video offer; shown only while video refills are left today.
    engine::Ref<engine::GameObject> refillWithAdGO;

    void OnEnable() override;
    void OnClickBuy();
    void OnClickVideo();

private:
    engine::Task<void> BuyAsync();
    void OnRewardCallback(OrvelAdsManager::ShowResult result);
};

}  // namespace drennvale
