// The account's crate openings, soft-currency purchase and video reward.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupCrateReward.h"
#include "game/ui/screens/UIScreenStore.h"

namespace drennvale {
namespace {

void ToggleWait(bool active) {
    if (UINetworkWait* wait = UINetworkWait::Instance()) wait->Toggle(active);
}

void ShowMenuPopup(PopupType type) {
    if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(type);
}

}  // namespace

void MyProfile::OpenCrate(const std::string& crateType, int openCount, bool isAd) {
    const bool silver = crateType == "silver";
    const std::vector<int>& prices = silver ? TitleData::cratesData.silver.price : TitleData::cratesData.golden.price;
    const int count = prices.empty() ? 0 : std::clamp(openCount, 0, static_cast<int>(prices.size()) - 1);
    bool usingKey = true;
    if (!isAd && (silver ? PlayerProfile::silverKey : PlayerProfile::goldenKey) < 1) {
        if (prices.empty()) {
            engine::Log::Error("MyProfile> the ", crateType, " crate has no price table; nothing is opened");
            return;
        }
        if (PlayerProfile::hc < prices[static_cast<size_t>(count)]) {
            ShowMenuPopup(PopupType::InsufficientHC);
            return;
        }
        usingKey = false;
    }
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    if (auto* popup = popups ? popups->ShowPopup<UIPopupCrateReward>(PopupType::CrateReward) : nullptr)
        popup->Init(crateType, usingKey);
    OpenCrateAsync(crateType, count, isAd).Forget();
}

engine::Task<void> MyProfile::OpenCrateAsync(std::string crateType, int openCount, bool isAd) {
    bool revealed = false;
    try {
        CloudFunctions::OpenCrate::Parameters parameters{crateType, openCount, isAd};
        const Json::ItemModifyResponse answer = co_await CloudFunctions::Execute<CloudFunctions::OpenCrate>(parameters);
        if (answer.success && answer.instanceId && answer.itemId && answer.itemClass) {
            PlayerProfile::UpdateItemData(*answer.instanceId, *answer.itemId, *answer.itemClass, answer.rarity,
                                          answer.level);
            if (answer.virtualCurrency) {
                PlayerProfile::hc = answer.virtualCurrency->HC;
                PlayerProfile::goldenKey = answer.virtualCurrency->GK;
                PlayerProfile::silverKey = answer.virtualCurrency->SK;
            }
            if (answer.rewardedVideoData)
                PlayerProfile::rewaredVideoData = PlayerProfile::RewardedVideoData::From(*answer.rewardedVideoData);
            if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::HC, true);
            UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
            if (auto* popup = popups ? popups->GetPopup<UIPopupCrateReward>(PopupType::CrateReward) : nullptr)
                popup->SetItem(PlayerProfile::GetItemData(*answer.instanceId));
            revealed = true;
            if (UIScreenManager* screens = UIScreenManager::Instance())
                if (auto* store = screens->GetScreen<UIScreenStore>(ScreenType::Store);
                    store && store->gameObject()->activeInHierarchy())
                    store->UpdateCrates();
        }
    } catch (const std::exception& e) {
        engine::Log::Info("MyProfile> \"openCrate\" failed: ", e.what());
    }
    if (!revealed) {
        UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
        if (auto* popup = popups ? popups->GetPopup<UIPopupCrateReward>(PopupType::CrateReward) : nullptr)
            popup->gameObject()->SetActive(false);
    }
}

engine::Task<bool> MyProfile::ConvertHCtoSC(int missingAmount, bool animateGrant) {
    if (PlayerProfile::hc < Catalog::ConvertSCtoHC(missingAmount)) {
        ShowMenuPopup(PopupType::InsufficientHC);
        co_return false;
    }
    ToggleWait(true);
    bool sold = false;
    try {
        CloudFunctions::ConvertSCtoHC::Parameters parameters{missingAmount};
        const Json::SimpleCurrencyResponse answer =
            co_await CloudFunctions::Execute<CloudFunctions::ConvertSCtoHC>(parameters);
        if (answer.success && answer.virtualCurrency) {
            PlayerProfile::sc = answer.virtualCurrency->SC;
            PlayerProfile::hc = answer.virtualCurrency->HC;
            if (UITopBar* bar = UITopBar::Instance()) {
                bar->OnRefreshButton(TopBarButtonType::HC, true);
                bar->OnRefreshButton(TopBarButtonType::SC, animateGrant);
            }
        }
        sold = answer.success;
    } catch (const std::exception& e) {
        engine::Log::Info("MyProfile> \"convertSCtoHC\" failed: ", e.what());
    }
    ToggleWait(false);
    co_return sold;
}

void MyProfile::OnRewardedVideo(const std::string& type) { OnRewardedVideoAsync(type).Forget(); }

engine::Task<void> MyProfile::OnRewardedVideoAsync(std::string type) {
    ToggleWait(true);
    try {
        CloudFunctions::OnRewaredVideo::Parameters parameters{type};
        const Json::RewardedVideoReponse answer =
            co_await CloudFunctions::Execute<CloudFunctions::OnRewaredVideo>(parameters);
        if (answer.rewardedVideoData)
            PlayerProfile::rewaredVideoData = PlayerProfile::RewardedVideoData::From(*answer.rewardedVideoData);
        if (answer.success && type == "energy" && answer.energyData) {
            PlayerProfile::energyData.Update(*answer.energyData);
            if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::Energy, true);
        }
    } catch (const std::exception& e) {
        engine::Log::Info("MyProfile> \"onRewaredVideo\" failed: ", e.what());
    }
    ToggleWait(false);
}

}  // namespace drennvale
