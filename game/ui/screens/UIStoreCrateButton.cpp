/*
 * Shows a crate offer either as free for a video or as a purchase, and starts the opening.
 * UpdateInfo picks the state from the stored reset time, the backend clock and the ads manager; in
 * the buy state it starts the repeating UpdateTimer, which rewrites the countdown. When the
 * countdown has run out, UpdateTimer goes back to UpdateInfo or, with no video ready, stops itself
 * and leaves the wait to Update. UpdateInfo first cancels both the timer and the wait, so the two
 * never run together.
 */
#include "game/ui/screens/UIStoreCrateButton.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/OrvelAdsManager.h"

namespace drennvale {
namespace {

// A missing ads manager counts as no video, which keeps the offer in the buy state.
bool VideoReady() {
    OrvelAdsManager* ads = OrvelAdsManager::Instance();
    return ads && ads->IsReady();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Wraps the rarity's name in a colour tag. White stays in use when the palette is missing or the
// index lies outside it; only the bad index is logged.
std::string RarityName(int rarity) {
    std::string hex = "#FFFFFF";
    if (AssetManager* assets = AssetManager::Instance(); assets && assets->colors) {
        const auto& palette = assets->colors->rarityColors;
        if (rarity >= 0 && static_cast<size_t>(rarity) < palette.size())
            hex = palette[static_cast<size_t>(rarity)].ToHex(false);
        else
            engine::Log::Error("UIStoreCrateButton: no rarity colour ", rarity);
    }
    // The hex text carries its own '#'.
    return "<color=" + hex + ">" + Utils::Utils::RarityString(rarity) + "</color>";
}

}  // namespace

const engine::MethodTable<UIStoreCrateButton>& UIStoreCrateButton::Methods() {
    // The string must match the name given to InvokeRepeating and CancelInvoke in this class.
    static const engine::MethodTable<UIStoreCrateButton> table{{"UpdateTimer", &UIStoreCrateButton::UpdateTimer}};
    return table;
}

void UIStoreCrateButton::OnEnable() { UpdateInfo(); }

// Ends both forms of waiting while the button is disabled; OnEnable rebuilds the offer from
// current data.
void UIStoreCrateButton::OnDisable() {
    CancelInvoke("UpdateTimer");
    m_WaitingForVideo = false;
}

void UIStoreCrateButton::Update() {
    // The flag is tested first, so the ads manager is queried here only during a wait.
    if (m_WaitingForVideo && VideoReady()) {
        m_WaitingForVideo = false;
        UpdateInfo();
    }
}

void UIStoreCrateButton::UpdateInfo() {
    CancelInvoke("UpdateTimer");
    m_WaitingForVideo = false;
    const bool silver = Silver();
    AssetManager* assets = AssetManager::Instance();
    const SpritesData* sprites = assets && assets->sprites ? assets->sprites.get() : nullptr;
    if (engine::Image* icon = itemIcon.get(); icon && sprites)
        icon->SetSprite({silver ? sprites->silverCrate : sprites->goldenCrate});
    if (engine::Text* text = itemNameText.get()) text->SetText(silver ? "SILVER CRATE" : "GOLDEN CRATE");
    if (engine::Text* text = itemContentsText.get())
        text->SetText(silver ? "Contains One " + RarityName(0) + " or " + RarityName(1) + " equipment"
                             : "Contains One " + RarityName(1) + ", " + RarityName(2) + " or " + RarityName(3) +
                                   " equipment");

    const std::int64_t resetTime = silver ? PlayerProfile::rewaredVideoData.silverCrateResetTime
                                          : PlayerProfile::rewaredVideoData.goldenCrateResetTime;
    // The reset time must be strictly past: with reset time and clock both at 100 the offer is
    // still in the buy state. If the time is past but no video is ready, the buy state is shown
    // and the UpdateTimer call at the end begins the wait.
    if (resetTime < MyProfile::backendTimestamp() && VideoReady()) {
        m_Free = true;
        if (engine::Text* timer = nextAdTimer.get()) timer->gameObject()->SetActive(false);
        SetShown(adButton, true);
        SetShown(buyButton, false);
        SetShown(alert, true);
        // Returning here leaves the timer cancelled, as the free state has no countdown.
        return;
    }
    m_Free = false;
    const int keys = silver ? PlayerProfile::silverKey : PlayerProfile::goldenKey;
    // Owned keys go before the price: with 3 keys the label reads "3/1", and the badge lights as
    // it does in the free state.
    if (keys > 0) {
        if (engine::Text* text = itemPriceText.get()) text->SetText(std::to_string(keys) + "/1");
        if (engine::Image* icon = currencyIcon.get(); icon && sprites)
            icon->SetSprite({silver ? sprites->silverKeyIcon : sprites->goldenKeyIcon});
        SetShown(alert, true);
    } else {
        const auto& prices = silver ? TitleData::cratesData.silver.price : TitleData::cratesData.golden.price;
        if (prices.empty()) engine::Log::Error("UIStoreCrateButton: the ", crateType, " crate has no price table");
        // An empty price table leaves the label blank instead of reading a first element that does
        // not exist.
        if (engine::Text* text = itemPriceText.get()) text->SetText(prices.empty() ? "" : std::to_string(prices[0]));
        if (engine::Image* icon = currencyIcon.get(); icon && sprites) icon->SetSprite({sprites->hcIcon});
        SetShown(alert, false);
    }
    // The free state hides this object, so it has to be shown again here.
    if (engine::Text* timer = nextAdTimer.get()) timer->gameObject()->SetActive(true);
    SetShown(adButton, false);
    SetShown(buyButton, true);
    // The first tick at once (a delayed call would wait for the next frame), then every period; the tick
    // may cancel the repeating call again.
    InvokeRepeating("UpdateTimer", kTimerPeriod, kTimerPeriod);
    UpdateTimer();
}

void UIStoreCrateButton::UpdateTimer() {
    const std::int64_t resetTime = Silver() ? PlayerProfile::rewaredVideoData.silverCrateResetTime
                                            : PlayerProfile::rewaredVideoData.goldenCrateResetTime;
    const std::int64_t remaining = resetTime - MyProfile::backendTimestamp();
    // Zero still counts as waiting, matching the strict comparison in UpdateInfo, so both methods
    // switch at the same moment.
    if (remaining < 0) {
        if (VideoReady()) {
            UpdateInfo();
            return;
        }
        // Checked every frame from Update until a video is ready; the countdown keeps its last text.
        CancelInvoke("UpdateTimer");
        m_WaitingForVideo = true;
        return;
    }
    if (engine::Text* text = nextAdTimer.get())
        text->SetText("Get for free in " + Utils::Utils::FormatTime(remaining, true));
}

void UIStoreCrateButton::OnClickBuyButton() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonBuy);
    // The last argument tells this opening from the one earned by a video, which passes true.
    MyProfile::OpenCrate(crateType, 0, false);
}

void UIStoreCrateButton::OnClickAdButton() {
    OrvelAdsManager* ads = OrvelAdsManager::Instance();
    if (!ads) return;
    // The handler keeps a Ref, not a raw this, because the video can outlast the button; if the
    // reference no longer resolves, no crate is opened.
    engine::Ref<UIStoreCrateButton> self = this;
    ads->ShowRewardedAd([self](OrvelAdsManager::ShowResult result) {
        // Only a video watched to the end pays for the opening.
        if (result != OrvelAdsManager::ShowResult::Finished) return;
        if (UIStoreCrateButton* button = self.get()) MyProfile::OpenCrate(button->crateType, 0, true);
    });
}

}  // namespace drennvale
