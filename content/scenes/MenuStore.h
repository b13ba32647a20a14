#pragma once

namespace engine {
class GameObject;
}

namespace drennvale {
enum class PopupType : int;
class UIPopup;
class UIScreenStore;
}  // namespace drennvale

namespace content {

// The store's content under its scroll view's `content`: at the top "Crates" (the silver and golden
// offers, shown once crates are unlocked), at the bottom end "Packs" with three soft-currency packs.
//   Crates/Silver, Crates/Golden: itemIcon, itemNameText, itemContentsText, nextAdTimer, alert,
//     buyButton (itemPriceText, currencyIcon), adButton
//   Packs/Pack0..2: itemIcon, itemNameText, itemAmountText, btnBuy (itemPriceText)
void BuildStoreOffers(drennvale::UIScreenStore* store, engine::GameObject* content);

// The store's popups (BuyEnergy, InsufficientHC, InsufficientSC, CrateReward) with their content on
// the standard frame; null for any other type.
drennvale::UIPopup* BuildStorePopup(drennvale::PopupType type, engine::GameObject* object);

// The menu scene's rewarded-video access (a root "OrvelAdsManager"), which the store's free crates and the
// energy popup ask: the start-up scene's one does not outlive the load of the menu.
void BuildMenuAds();

}  // namespace content
