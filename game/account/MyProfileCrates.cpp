// The account's economy actions: crate openings, buying soft currency with hard currency and the reward of
// a watched rewarded video.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/account/ServerActionFailure.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIBottomBar.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupCrateReward.h"
#include "game/ui/screens/UIScreenStore.h"

namespace drennvale {
namespace {

// Sends the account's purchases and video rewards to the server, then copies the totals it answers
// into the static PlayerProfile and refreshes the screens that show them. No price is subtracted
// here: the local checks decide whether to ask, and the balances come from the answer. Crate
// openings and video rewards run as detached tasks, while a currency purchase is awaited and tells
// its caller whether it went through. s_OpeningCrate admits one crate opening at a time, from just
// before its task starts until that task ends. Clean-up stands after the try blocks, so a reported
// failure still releases the popup or the wait overlay.
constexpr const char* kSilver = "silver";

void ToggleWait(bool active) {
    if (UINetworkWait* wait = UINetworkWait::Instance()) wait->Toggle(active);
}

// Does nothing when there is no popup manager, so a refusal can end without a visible message.
void ShowMenuPopup(PopupType type) {
    if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(type);
}

// Null means there is nothing to drive: no manager, no popup shown, or a popup of another class,
// which alone is logged. The opening goes on without it, since the item is granted by the answer
// and not by the popup.
UIPopupCrateReward* ShowCratePopup() {
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    UIPopup* shown = popups ? popups->ShowPopup(PopupType::CrateReward) : nullptr;
    if (!shown) return nullptr;
    auto* crate = dynamic_cast<UIPopupCrateReward*>(shown);
    if (!crate) engine::Log::Error("MyProfile> the CrateReward popup is not a crate popup");
    return crate;
}

}  // namespace

void MyProfile::OpenCrate(const std::string& crateType, int openCount, bool isAd) {
    // Both openings would drive the one popup, which would then reveal one of two paid items.
    if (s_OpeningCrate) {
        engine::Log::Info("MyProfile> a crate opening is under way; this one is ignored");
        return;
    }
    // A type other than "silver" takes the golden prices, keys and call to action, while the
    // server still receives crateType as it was given.
    const bool silver = crateType == kSilver;
    const std::vector<int>& prices = silver ? TitleData::cratesData.silver.price : TitleData::cratesData.golden.price;
    // Bounds openCount to an index of the price table, and this bounded value is also what the
    // server is sent. With three prices, 5 becomes 2 and -1 becomes 0. An empty table gives 0,
    // because std::clamp needs an upper bound no lower than the first one.
    const int count = prices.empty() ? 0 : std::clamp(openCount, 0, static_cast<int>(prices.size()) - 1);
    // Stays true for a video opening as well as for a key; it turns false when hard currency pays.
    bool usingKey = true;
    if (!isAd) {
        // A held key goes before the price, so the price table may be empty and the hard currency
        // zero as long as one key is left.
        const bool key = silver ? PlayerProfile::silverKey >= 1 : PlayerProfile::goldenKey >= 1;
        if (!key) {
            if (prices.empty()) {
                engine::Log::Error("MyProfile> the ", crateType, " crate has no price table; nothing is opened");
                return;
            }
            // The index is valid here because the empty table has already returned. A balance
            // equal to the price is enough: 80 against 80 goes on, 79 shows the popup.
            if (PlayerProfile::hc < prices[static_cast<size_t>(count)]) {
                ShowMenuPopup(PopupType::InsufficientHC);
                return;
            }
            usingKey = false;
        }
    }
    // Published once the opening has passed every local check, so a refused tap does not count as
    // the call to action being followed.
    CTAManager::Instance()->Publish(silver ? CTAType::silver_crate : CTAType::golden_crate, true);
    UIPopupCrateReward* popup = ShowCratePopup();
    if (popup) popup->Init(crateType, usingKey);
    // Set before the task starts, so a second tap made while the request is out is turned away at
    // the top.
    s_OpeningCrate = true;
    OpenCrateAsync(crateType, count, isAd, popup).Forget();
}

// The arguments are held by value because the task outlives the call that started it, and a
// reference to the caller's string could dangle after the first suspension.
engine::Task<void> MyProfile::OpenCrateAsync(std::string crateType, int openCount, bool isAd,
                                             engine::Ref<UIPopupCrateReward> popup) {
    bool revealed = false;
    try {
        CloudFunctions::OpenCrate::Parameters parameters;
        parameters.crateType = crateType;
        parameters.openCount = openCount;
        parameters.isRewardedVideo = isAd;
        const Json::ItemModifyResponse answer = co_await CloudFunctions::Execute<CloudFunctions::OpenCrate>(parameters);
        // The item's three identifiers are dereferenced below, so an agreement lacking one of them
        // is handled like a failure: the profile stays as it was and the popup closes.
        if (answer.success && !(answer.instanceId && answer.itemId && answer.itemClass)) {
            engine::Log::Error("MyProfile> \"openCrate\" agreed without the item won; nothing is applied");
        } else if (answer.success) {
            // Must come before the popup is given its item, which is looked up in the profile by
            // the same instanceId.
            PlayerProfile::UpdateItemData(*answer.instanceId, *answer.itemId, *answer.itemClass, answer.rarity,
                                          answer.level);
            // Soft currency and blueprints do not change with a crate.
            if (answer.virtualCurrency) {
                PlayerProfile::hc = answer.virtualCurrency->HC;
                PlayerProfile::goldenKey = answer.virtualCurrency->GK;
                PlayerProfile::silverKey = answer.virtualCurrency->SK;
            }
            if (answer.rewardedVideoData)
                PlayerProfile::rewaredVideoData = PlayerProfile::RewardedVideoData::From(*answer.rewardedVideoData);
            if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::HC, true);
            if (UIPopupCrateReward* shown = popup.get()) shown->SetItem(PlayerProfile::GetItemData(*answer.instanceId));
            // Set as soon as the item is handed over, so an exception from the refreshes below is
            // reported without closing a popup that already shows the prize.
            revealed = true;
            if (UIScreenManager* screens = UIScreenManager::Instance())
                if (UIScreenStore* store = screens->GetScreen<UIScreenStore>(ScreenType::Store);
                    store && store->gameObject()->activeInHierarchy())
                    store->UpdateCrates();
            AlertManager::Instance()->Publish(AlertType::hasCrate);
            // The first item unlocks the equipment screen.
            if (PlayerProfile::items.size() == 1)
                if (UIBottomBar* bar = UIBottomBar::Instance())
                    if (UIBottomBarButton* equip = bar->GetButton(ScreenType::Equip)) equip->UpdateLockedStatus();
        }
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::OpenCrate::name, e);
    }
    // Without a reveal the popup closes at once, without its close sound or callback.
    if (!revealed)
        if (UIPopupCrateReward* shown = popup.get()) shown->gameObject()->SetActive(false);
    // Reached after a win, a refusal and a caught exception alike; if it stayed set, later
    // openings would be ignored.
    s_OpeningCrate = false;
}

// Buys missingAmount of soft currency and returns true only when the server sold it. The two early
// refusals return before the wait overlay is raised, so they have nothing to lower.
engine::Task<bool> MyProfile::ConvertHCtoSC(int missingAmount, bool animateGrant) {
    if (missingAmount <= 0) {
        engine::Log::Error("MyProfile> no soft currency to buy (", missingAmount, ")");
        co_return false;
    }
    // This cost serves the local check alone. The request carries the amount of soft currency
    // wanted, and the hard currency left is read from the answer.
    const int cost = Catalog::ConvertSCtoHC(missingAmount);
    if (PlayerProfile::hc < cost) {
        ShowMenuPopup(PopupType::InsufficientHC);
        co_return false;
    }
    ToggleWait(true);
    bool sold = false;
    try {
        CloudFunctions::ConvertSCtoHC::Parameters parameters;
        parameters.amount = missingAmount;
        const Json::SimpleCurrencyResponse answer =
            co_await CloudFunctions::Execute<CloudFunctions::ConvertSCtoHC>(parameters);
        // The answer's totals hold whether or not it sold: a refusal states the balance as it stands.
        if (answer.virtualCurrency) {
            PlayerProfile::sc = answer.virtualCurrency->SC;
            PlayerProfile::hc = answer.virtualCurrency->HC;
        }
        if (UITopBar* bar = UITopBar::Instance()) {
            bar->OnRefreshButton(TopBarButtonType::HC, true);
            bar->OnRefreshButton(TopBarButtonType::SC, animateGrant);
        }
        // Taken last in the block, so an exception before this point leaves the result false.
        sold = answer.success;
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::ConvertSCtoHC::name, e);
    }
    ToggleWait(false);
    co_return sold;
}

void MyProfile::OnRewardedVideo(const std::string& type) { OnRewardedVideoAsync(type).Forget(); }

// Takes its own copy of the type, which is compared again after the request, when the caller's
// string may be gone.
engine::Task<void> MyProfile::OnRewardedVideoAsync(std::string type) {
    ToggleWait(true);
    try {
        CloudFunctions::OnRewaredVideo::Parameters parameters;
        parameters.type = type;
        const Json::RewardedVideoReponse answer =
            co_await CloudFunctions::Execute<CloudFunctions::OnRewaredVideo>(parameters);
        // The counters hold whether or not the video paid: a refusal states how many are left.
        if (answer.rewardedVideoData)
            PlayerProfile::rewaredVideoData = PlayerProfile::RewardedVideoData::From(*answer.rewardedVideoData);
        // Energy is the one reward applied here; for another type the answer changes the video
        // counters and nothing else.
        if (answer.success && type == "energy") {
            if (answer.energyData) PlayerProfile::energyData.Update(*answer.energyData);
            if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::Energy, true);
        }
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::OnRewaredVideo::name, e);
    }
    ToggleWait(false);
}

engine::Task<void> MyProfile::AddCurrency() { co_return; }

}  // namespace drennvale
