/*
 * Builds the store's crate offers and coin packs, the energy, shortage and crate-reward popups,
 * and the object that runs the rewarded video ads. The builders create the objects, connect the
 * taps, and hand the parts to the component that drives them; labels for prices, amounts and names
 * are left empty. An offer or pack also adds itself to the store's lists, in the order of
 * building. A popup builder adds its component first, then the common frame, and only then looks
 * up the panel that holds the content.
 */
#include "content/scenes/MenuStore.h"

#include <cmath>
#include <string>

#include "content/scenes/MenuWidgets.h"
#include "content/templates/EquipTemplates.h"
#include "content/templates/ServiceTemplates.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/services/OrvelAdsManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/UICrateAnimation.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIParticleSystem.h"
#include "game/ui/popups/UIPopupBuyEnergy.h"
#include "game/ui/popups/UIPopupCrateReward.h"
#include "game/ui/popups/UIPopupInsufficientHC.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "game/ui/screens/UIScreenStore.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

constexpr int kPacks = 3;
// Height of one crate offer. The block around the offers and their offsets are computed from it,
// so changing it moves them together.
constexpr float kCrateHeight = 560;
// The step from one pack to the next. A pack itself is 20 lower, which makes the gap.
constexpr float kPackHeight = 240;
constexpr int kSparkles = 8;

// Anchors a label to the middle of its parent, so the position counts from the parent's centre,
// with y upwards. Without a text the label starts empty.
engine::Text* LabelAt(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 position,
                      int fontSize, const std::string& text = {}) {
    return Label(Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position), text, fontSize);
}

GameObject* Box(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position)->gameObject();
}

// Builds one offer whose upper edge lies at `top`, zero or negative, measured from the upper edge
// of the crates block. The position given to Rect is that of the centre, hence the half height
// taken off: a top of 0 gives -280, a top of -580 gives -860. The name only labels the object,
// while crateType is the key the offer itself carries.
void BuildCrateOffer(drennvale::UIScreenStore* store, Transform* crates, const std::string& name,
                     const std::string& crateType, float top) {
    RectTransform* rect = Rect(name, crates, {0, 1}, {1, 1}, {-60, kCrateHeight}, {0, top - kCrateHeight / 2});
    Picture(rect->gameObject());
    auto* offer = rect->gameObject()->AddComponent<drennvale::UIStoreCrateButton>();
    offer->crateType = crateType;
    offer->itemIcon = Picture(Box("itemIcon", rect, {300, 300}, {-300, 40}));
    offer->itemNameText = LabelAt("itemNameText", rect, {560, 80}, {180, 200}, 56);
    offer->itemContentsText = LabelAt("itemContentsText", rect, {560, 120}, {180, 90}, 34);
    offer->nextAdTimer = LabelAt("nextAdTimer", rect, {560, 60}, {180, -20}, 34);
    GameObject* alert = Box("alert", rect, {60, 60}, {470, 240});
    Picture(alert, "alert");
    offer->alert = alert;
    // The buy and ad buttons have the same size and place, so showing one calls for hiding the
    // other. The offer starts with buy visible and ad hidden.
    GameObject* buy = Box("buyButton", rect, {420, 140}, {180, -170});
    Tappable(buy, offer, &drennvale::UIStoreCrateButton::OnClickBuyButton);
    offer->itemPriceText = LabelAt("itemPriceText", buy->transform(), {240, 100}, {50, 0}, 48);
    offer->currencyIcon = Picture(Box("currencyIcon", buy->transform(), {80, 80}, {-140, 0}));
    offer->buyButton = buy;
    GameObject* ad = Box("adButton", rect, {420, 140}, {180, -170});
    Tappable(ad, offer, &drennvale::UIStoreCrateButton::OnClickAdButton);
    LabelAt("btnText", ad->transform(), {400, 100}, {0, 0}, 44, "FREE");
    ad->SetActive(false);
    offer->adButton = ad;
    // Silver comes first and golden second, as BuildStoreOffers calls this.
    store->crateButtons.emplace_back(offer);
}

// Builds the pack at that index, counted from the top of the packs block. The index is also part
// of the object's name and, since packs are built in rising order, its place in scButtons.
void BuildPack(drennvale::UIScreenStore* store, Transform* packs, int index) {
    // The centres fall at -120, -360 and -600 for the three packs; each is 220 high, so neighbours
    // are 20 apart.
    const float top = -static_cast<float>(index) * kPackHeight;
    RectTransform* rect = Rect("Pack" + std::to_string(index), packs, {0, 1}, {1, 1}, {-60, kPackHeight - 20},
                               {0, top - kPackHeight / 2});
    Picture(rect->gameObject());
    auto* pack = rect->gameObject()->AddComponent<drennvale::UIStoreSCButton>();
    pack->itemIcon = Picture(Box("itemIcon", rect, {160, 160}, {-380, 0}), "icon_sc");
    pack->itemNameText = LabelAt("itemNameText", rect, {360, 70}, {-80, 50}, 44);
    pack->itemAmountText = LabelAt("itemAmountText", rect, {360, 70}, {-80, -40}, 52);
    GameObject* buy = Box("btnBuy", rect, {280, 130}, {330, 0});
    Tappable(buy, pack, &drennvale::UIStoreSCButton::OnClickBuyButton);
    pack->itemPriceText = LabelAt("itemPriceText", buy->transform(), {260, 100}, {0, 0}, 48);
    store->scButtons.emplace_back(pack);
}

// Finds the panel by name among the popup's children. It may be called only after BuildPopupFrame
// has run on the object, as the builders below do.
Transform* PanelOf(GameObject* popup) { return popup->transform()->Find("panel"); }

// Places two cards side by side, gems on the left and the video on the right. Each is 380 wide and
// centred 210 off the middle, leaving 40 between them.
drennvale::UIPopup* BuildBuyEnergy(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupBuyEnergy>();
    BuildPopupFrame(object, popup);
    Transform* panel = PanelOf(object);
    GameObject* hcOffer = Box("refillWithHC", panel, {380, 600}, {-210, -40});
    Picture(hcOffer);
    popup->refillAmountHC = LabelAt("refillAmountHC", hcOffer->transform(), {340, 80}, {0, 150}, 56);
    GameObject* buy = Box("btnBuy", hcOffer->transform(), {320, 140}, {0, -180});
    Tappable(buy, popup, &drennvale::UIPopupBuyEnergy::OnClickBuy);
    popup->costRefillInHC = LabelAt("costRefillInHC", buy->transform(), {300, 100}, {0, 0}, 48);
    GameObject* adOffer = Box("refillWithAdGO", panel, {380, 600}, {210, -40});
    Picture(adOffer);
    // The popup keeps the whole card, so that hiding it takes the labels and the video button
    // along. The gem card is not kept.
    popup->refillWithAdGO = adOffer;
    popup->refillAmountAd = LabelAt("refillAmountAd", adOffer->transform(), {340, 80}, {0, 150}, 56);
    popup->remainingAdsToday = LabelAt("remainingAdsToday", adOffer->transform(), {360, 60}, {0, 40}, 30);
    GameObject* video = Box("btnVideo", adOffer->transform(), {320, 140}, {0, -180});
    Tappable(video, popup, &drennvale::UIPopupBuyEnergy::OnClickVideo);
    LabelAt("btnText", video->transform(), {300, 100}, {0, 0}, 44, "WATCH");
    return popup;
}

// The only part handed to the popup is the price label inside the button; the notice and the icon
// are fixed.
drennvale::UIPopup* BuildInsufficientSC(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupInsufficientSC>();
    BuildPopupFrame(object, popup);
    Transform* panel = PanelOf(object);
    LabelAt("notice", panel, {800, 200}, {0, 150}, 44, "Not enough coins.\nBuy the missing coins?");
    GameObject* buy = Box("btnBuy", panel, {420, 150}, {0, -250});
    Tappable(buy, popup, &drennvale::UIPopupInsufficientSC::OnClickBuySC);
    popup->hcPrice = LabelAt("hcPrice", buy->transform(), {300, 100}, {40, 0}, 48);
    Picture(Box("icon", buy->transform(), {80, 80}, {-150, 0}), "icon_hc");
    return popup;
}

drennvale::UIPopup* BuildInsufficientHC(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupInsufficientHC>();
    BuildPopupFrame(object, popup);
    LabelAt("notice", PanelOf(object), {800, 300}, {0, 0}, 44, "Not enough gems.");
    return popup;
}

// Builds the popup in its starting state: crate and description are active, while the sparkle, the
// won item, the name panel and the buy button are hidden. The parts that the crate animation moves
// are made first, because the animation, added last, needs their transforms and the particles.
drennvale::UIPopup* BuildCrateReward(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupCrateReward>();
    BuildPopupFrame(object, popup);
    // The background behind the panel closes it, once closing is allowed.
    RectTransform* background = Full("bgButton", object->transform());
    // Siblings are drawn in order, the first at the back. Without this the background, made after
    // the frame, would cover the panel and take the taps meant for the buy button.
    background->SetSiblingIndex(0);
    // The cast gives the target the type UIPopup, the class that the close method is named from.
    popup->bgButton =
        Tappable(background->gameObject(), static_cast<drennvale::UIPopup*>(popup), &drennvale::UIPopup::OnClickClose);
    Transform* panel = PanelOf(object);
    // The panel lets taps through to the background: a tap anywhere but on buy-again closes it.
    panel->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);

    GameObject* sparkle = Box("sparkle", panel, {600, 600}, {0, 120});
    for (int i = 0; i < kSparkles; ++i) {
        // Spreads the sparks evenly on a circle of radius 200, 45 degrees apart: spark 0 sits at
        // (200, 0) and spark 2, at 90 degrees, at (0, 200).
        const float angle = static_cast<float>(i) * 2 * engine::Mathf::PI / kSparkles;
        Picture(Box("spark" + std::to_string(i), sparkle->transform(), {120, 120},
                    {200 * std::cos(angle), 200 * std::sin(angle)}),
                "sparkle");
    }
    auto* particles = sparkle->AddComponent<drennvale::UIParticleSystem>();
    particles->startLifeTime = {0.6f, 1.2f};
    particles->startSize = {0.6f, 1.2f};
    particles->startRotation = {0, 360};
    particles->rateOverTime = 8;
    particles->useSize = true;
    // Over its life a spark's size factor eases from 0.5 up to 1.2.
    particles->sizeOverLifetime = engine::AnimationCurve::EaseInOut(0, 0.5f, 1, 1.2f);
    particles->useColor = true;
    // The colour stays white and only the opacity changes: full for the first 70% of the life,
    // then falling to zero at its end. A spark living 1 second begins to fade at 0.7 seconds.
    particles->colorOverLifetime = engine::Gradient({{engine::Color::white, 0}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    particles->useRotation = true;
    particles->rotationSpeed = {-90, 90};
    sparkle->SetActive(false);

    GameObject* crate = Box("crateImage", panel, {400, 400}, {0, 120});
    popup->crateImage = Picture(crate);
    // The won item's button, as the equipment screen shows it.
    GameObject* item = engine::Instantiate(engine::Templates::Find(kGearButtonTemplate), panel);
    // Without the template a plain box takes the item's place, so that the name, the position and
    // the animation still have an object to work on. The box carries no UIEquipGearButton.
    if (!item) item = Box("itemInfo", panel, {kGearButtonSize, kGearButtonSize}, {0, 120});
    item->SetName("itemInfo");
    // Puts the item at the crate's centre, so that it appears where the crate was. This matters
    // for the copy of the template, which brings its own position.
    engine::RectTransform::Of(item)->SetAnchoredPosition({0, 120});
    popup->itemInfo = item->GetComponent<drennvale::UIEquipGearButton>();
    item->SetActive(false);

    GameObject* namePanel = Box("namePanel", panel, {800, 100}, {0, -170});
    popup->itemName = LabelAt("itemName", namePanel->transform(), {780, 90}, {0, 0}, 52);
    // Hides the panel together with the name inside it; the description below is a child of the
    // main panel and stays active.
    namePanel->SetActive(false);
    popup->itemDescription = LabelAt("itemDescription", panel, {800, 100}, {0, -260}, 34);

    GameObject* buy = Box("buyButton", panel, {420, 150}, {0, -420});
    popup->buyButton = Tappable(buy, popup, &drennvale::UIPopupCrateReward::OnClickBuy);
    popup->cratePrice = LabelAt("cratePrice", buy->transform(), {240, 100}, {50, 0}, 48);
    popup->currencyIcon = Picture(Box("currencyIcon", buy->transform(), {80, 80}, {-140, 0}));
    GameObject* oldPanel = Box("oldPrice", buy->transform(), {200, 60}, {0, 100});
    popup->cratePriceOld = LabelAt("cratePriceOld", oldPanel->transform(), {200, 60}, {0, 0}, 34);
    // Hidden separately from the buy button, so that showing the button does not bring up the old
    // price too.
    oldPanel->SetActive(false);
    buy->SetActive(false);

    auto* animation = panel->gameObject()->AddComponent<drennvale::UICrateAnimation>();
    animation->crateTransform = crate->transform();
    animation->itemTransform = item->transform();
    animation->particles = particles;
    // Rises smoothly from 0 to 1 over a time of 1.
    animation->fadeOutCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    popup->crateAnimation = animation;
    return popup;
}

}  // namespace

// Hangs the crates from the top of the content and stands the packs on its bottom, so the
// content's height decides the space between them.
void BuildStoreOffers(drennvale::UIScreenStore* store, GameObject* content) {
    RectTransform* crates =
        Rect("Crates", content->transform(), {0, 1}, {1, 1}, {0, 2 * kCrateHeight + 40}, {0, -(kCrateHeight + 20)});
    BuildCrateOffer(store, crates, "Silver", "silver", 0);
    BuildCrateOffer(store, crates, "Golden", "golden", -(kCrateHeight + 20));
    // One entry covers both offers, since they are children of this block.
    store->cratesDisabled.emplace_back(crates->gameObject());
    // At the bottom end, where the soft-currency counter scrolls the store to.
    const float packsHeight = kPacks * kPackHeight;
    // Three packs make 720, and the centre at 380 puts the block from 20 to 740 above the
    // content's bottom.
    RectTransform* packs =
        Rect("Packs", content->transform(), {0, 0}, {1, 0}, {0, packsHeight}, {0, packsHeight / 2 + 20});
    for (int i = 0; i < kPacks; ++i) BuildPack(store, packs, i);
}

// Null means that the type is not one of the store's popups and that the object has been left
// untouched.
drennvale::UIPopup* BuildStorePopup(drennvale::PopupType type, GameObject* object) {
    switch (type) {
        case drennvale::PopupType::BuyEnergy: return BuildBuyEnergy(object);
        case drennvale::PopupType::InsufficientHC: return BuildInsufficientHC(object);
        case drennvale::PopupType::InsufficientSC: return BuildInsufficientSC(object);
        case drennvale::PopupType::CrateReward: return BuildCrateReward(object);
        default: return nullptr;
    }
}

// The object is created without a parent, so it stands beside the menu's root and not under it.
void BuildMenuAds() {
    // Built inactive so that its settings are in place when it wakes and initialises the service.
    GameObject* object = GameObject::Create("OrvelAdsManager");
    object->SetActive(false);
    auto* ads = object->AddComponent<drennvale::OrvelAdsManager>();
    ads->gameIdAndroid = std::string(kAdsGameIdAndroid);
    ads->gameIdiOS = std::string(kAdsGameIdIOS);
    ads->testMode = false;
    ads->rewardedVideoPlacementId = std::string(kRewardedVideoPlacement);
    // Has to stay the last step: a setting written after it would come too late for the wake-up.
    object->SetActive(true);
}

}  // namespace content
