/*
 * Builds the whole in-stage canvas as a tree of rectangles and hands each HUD component the
 * images, texts and objects it drives. BuildStageCanvas creates the root and calls one helper per
 * group, and the order of those calls is also the sibling order, hence the drawing order. The
 * counters are built beside the HUD, not inside it, and are joined to it through its list of
 * hidden elements. A run state is optional: when given, it receives the player's life bar and
 * hit-point text. Touch handling is opt-in, so only the pause, fire and weapon images catch
 * touches.
 */
#include "content/scenes/StageCanvas.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/core/tweens/SimpleScale.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUICrosshair.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIHitIndicator.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/GUIRocketLock.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UIHUD.h"
#include "game/stage/hud/UIHazardPool.h"
#include "game/stage/hud/UILifeBarPool.h"
#include "game/stage/hud/UIPerfect.h"
#include "game/stage/hud/UIRemainingEnemies.h"
#include "game/stage/hud/UISignCover.h"
#include "game/stage/hud/UISignCoverChange.h"
#include "game/stage/hud/UISignCoverJump.h"
#include "game/stage/hud/UISignCoverTurn.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UIStageCounter.h"
#include "game/stage/hud/UITokensCollected.h"
#include "game/stage/hud/UIWeapon.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using namespace stage_canvas;

constexpr Vector2 kReference{1080, 1920};

// A rectangle anchored at one point of its parent (fractions), placed at `position` from it.
RectTransform* Rect(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // Both anchors are the same point, so `size` is the real size and does not follow the
    // parent's. The pause button, anchored at {1, 1} with x -90 and width 120, covers 30 to 150 in
    // from the right edge.
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A rectangle spanning its parent.
RectTransform* Stretch(const char* name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The image ignores touches by default; a rectangle carrying a Button or an EventTrigger has to
// pass true, or the pointer finds nothing to hit. An empty sprite name still creates the image, as
// the weapon icon relies on.
Image* AddImage(RectTransform* rect, const char* sprite, bool takesTouches = false) {
    Image* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(engine::SpriteHandle{sprite});
    image->SetRaycastTarget(takesTouches);
    return image;
}

// Text is never a raycast target, so a label laid over a control cannot swallow its touches.
Text* AddText(RectTransform* rect, std::string value, int fontSize, engine::TextAnchor alignment) {
    Text* text = rect->gameObject()->AddComponent<Text>();
    text->SetText(std::move(value));
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

// The controller has a single state, and a negative `eventAt` means no event. The event is named
// by a string, which the compiler cannot check against its handler, so a rename has to be made in
// both places.
std::shared_ptr<const engine::AnimatorController> BannerController(const char* name, float length, float eventAt = -1) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    engine::AnimatorState& state = c->AddState(kBannerState, length);
    if (eventAt >= 0) state.AddEvent(eventAt, "OnTryShowPerfect");
    return c;
}

// One life bar: the health fill and the trail of health just lost, side by side from the left.
drennvale::UILifeBar* LifeBar(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = Rect(name, parent, anchor, position, size);
    AddImage(rect, "lifebar_bg");
    auto* bar = rect->gameObject()->AddComponent<drennvale::UILifeBar>();
    RectTransform* fill = Stretch("Fill", rect);
    Image* fillImage = AddImage(fill, "lifebar_fill");
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    // The trail has the bar's explicit size and its pivot on the left edge. The position is set
    // again after the pivot so that this edge lies on the bar's left edge: a 600-wide trail covers
    // 0 to 600, where a centred pivot would give -300 to 300.
    RectTransform* trail = Rect("Trail", rect, {0, 0.5f}, {0, 0}, size);
    trail->SetPivot({0, 0.5f});
    trail->SetAnchoredPosition({0, 0});
    Image* trailImage = AddImage(trail, "lifebar_trail");
    trailImage->SetType(Image::Type::Filled);
    trailImage->SetFillMethod(Image::FillMethod::Horizontal);
    bar->fill = fillImage;
    bar->tmpFill = trailImage;
    return bar;
}

// Each block makes a rectangle, adds its component and then fills in that component's fields.
// `game` may be null, and is used only at the end.
void BuildHudWidgets(RectTransform* hud, drennvale::UIHUD* root, drennvale::Game* game) {
    RectTransform* pause = Rect("PauseButton", hud, {1, 1}, {-90, -150}, {120, 120});
    AddImage(pause, "btn_pause", true);
    auto* pauseButton = pause->gameObject()->AddComponent<engine::Button>();
    // The listener holds a Ref and not a bare pointer, so a click that arrives after the HUD is
    // gone does nothing.
    pauseButton->onClick.AddListener([hudRef = engine::Ref<drennvale::UIHUD>(root)] {
        if (drennvale::UIHUD* h = hudRef.get()) h->OnClickPause();
    });

    RectTransform* cross = Rect("Crosshair", hud, {0.5f, 0.5f}, {0, 0}, {160, 160});
    auto* crosshair = cross->gameObject()->AddComponent<drennvale::GUICrosshair>();
    crosshair->img = AddImage(cross, "cross_pistol");
    // Four pairs in the order pistol, shotgun, rifle, rpg, each plain sprite followed by its `_f`
    // one, so the rifle's are at indices 4 and 5. Inserting a sprite shifts the index of those
    // after it.
    crosshair->sprites = {engine::SpriteHandle{"cross_pistol"},  engine::SpriteHandle{"cross_pistol_f"},
                          engine::SpriteHandle{"cross_shotgun"}, engine::SpriteHandle{"cross_shotgun_f"},
                          engine::SpriteHandle{"cross_rifle"},   engine::SpriteHandle{"cross_rifle_f"},
                          engine::SpriteHandle{"cross_rpg"},     engine::SpriteHandle{"cross_rpg_f"}};

    RectTransform* fire = Rect("FireButton", hud, {1, 0}, {-220, 320}, {300, 300});
    auto* fireButton = fire->gameObject()->AddComponent<drennvale::GUIFireBtn>();
    // The starting sprite matches `triggerOff`, so the button looks released before its first
    // press.
    fireButton->img = AddImage(fire, "fire_off", true);
    fireButton->triggerOn = engine::SpriteHandle{"fire_on"};
    fireButton->triggerOff = engine::SpriteHandle{"fire_off"};
    // Press and release are needed as separate moments, which a Button's single click does not
    // give.
    auto* trigger = fire->gameObject()->AddComponent<engine::EventTrigger>();
    const engine::Ref<drennvale::GUIFireBtn> fireRef(fireButton);
    trigger->AddListener(engine::EventTriggerType::PointerDown, [fireRef](engine::PointerEventData&) {
        if (drennvale::GUIFireBtn* b = fireRef.get()) b->OnFireStart();
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [fireRef](engine::PointerEventData&) {
        if (drennvale::GUIFireBtn* b = fireRef.get()) b->OnFireEnd();
    });

    // The weapon widget: tapping it cycles the weapon.
    RectTransform* weapon = Rect("Weapon", hud, {0, 0}, {260, 260}, {440, 220});
    auto* widget = weapon->gameObject()->AddComponent<drennvale::UIWeapon>();
    // The background catches taps for the whole widget; the icon, ammunition and magazine images
    // above it leave them alone.
    widget->weaponBg = AddImage(weapon, "weapon_bg", true);
    auto* weaponButton = weapon->gameObject()->AddComponent<engine::Button>();
    weaponButton->onClick.AddListener([widgetRef = engine::Ref<drennvale::UIWeapon>(widget)] {
        if (drennvale::UIWeapon* w = widgetRef.get()) w->OnChangeWeapon();
    });
    // The icon starts with no sprite name and the ammunition text starts empty: both are left for
    // the widget to fill.
    widget->weaponIcon = AddImage(Rect("Icon", weapon, {0.5f, 0.65f}, {0, 0}, {300, 110}), "");
    RectTransform* ammo = Rect("Ammo", weapon, {0.5f, 0.2f}, {0, 0}, {400, 70});
    widget->ammoBg = AddImage(ammo, "ammo_bg");
    widget->ammoText =
        AddText(Rect("AmmoText", ammo, {0.5f, 0.5f}, {0, 0}, {380, 64}), "", 44, engine::TextAnchor::MiddleCenter);
    RectTransform* mag = Rect("BulletMag", weapon, {0.5f, 1}, {0, 30}, {440, 40});
    auto* row = mag->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(2);
    // The layout group places the slots, so their own positions can stay zero. Thirty slots of 12
    // with 29 gaps of 2 take 360 + 58 = 418 of the 440 available; a larger slot count needs a
    // wider row or narrower slots.
    for (int i = 0; i < kMagazineSlots; ++i) AddImage(Rect("Slot", mag, {0, 0.5f}, {0, 0}, {12, 36}), "bullet_slot");
    widget->bulletMag = mag->gameObject();

    RectTransform* reload = Rect("ReloadIndicator", hud, {0.5f, 0.5f}, {0, -200}, {180, 180});
    auto* indicator = reload->gameObject()->AddComponent<drennvale::GUIReloadIndicator>();
    Image* filler = AddImage(Stretch("Filler", reload), "reload_ring");
    // Filled radially, so the fill amount sweeps the ring round its centre instead of cutting it
    // along a line.
    filler->SetType(Image::Type::Filled);
    filler->SetFillMethod(Image::FillMethod::Radial360);
    indicator->filler = filler;

    RectTransform* cta = Rect("ReloadCTA", hud, {0.5f, 0.5f}, {0, -320}, {700, 160});
    auto* prompt = cta->gameObject()->AddComponent<drennvale::GUIReloadCTA>();
    prompt->reloadText = AddText(Stretch("ReloadText", cta), "RELOAD!", 64, engine::TextAnchor::MiddleCenter);
    // The instructions have their own object beside the prompt text, so either can be switched
    // without the other.
    RectTransform* help = Stretch("Instructions", cta);
    AddText(help, "Release the fire button to reload", 40, engine::TextAnchor::MiddleCenter);
    prompt->instructions = help->gameObject();

    // Turned as a whole, so the arrow at its top points at the attacker.
    RectTransform* hit = Rect("HitIndicator", hud, {0.5f, 0.5f}, {0, 0}, {600, 600});
    // Anchored at the top of a 600 square and 60 down, the arrow's centre is 240 from the middle,
    // so turning the parent carries it round a circle of that radius.
    AddImage(Rect("Arrow", hit, {0.5f, 1}, {0, -60}, {160, 100}), "hit_arrow")->SetColor({1, 0.2f, 0.2f, 1});
    hit->gameObject()->AddComponent<drennvale::GUIHitIndicator>();

    // Anchored to the bottom-left corner, so its position is measured from the same origin as the
    // pooled markers.
    RectTransform* lock = Rect("RocketLock", hud, {0, 0}, {0, 0}, {300, 300});
    lock->gameObject()->AddComponent<drennvale::GUIRocketLock>();
    AddImage(lock, "rocket_lock");

    drennvale::UILifeBar* playerBar = LifeBar("PlayerLifeBar", hud, {0.5f, 0}, {0, 110}, {600, 44});
    playerBar->isStatic = true;
    // A child of the bar, so the number moves and hides with it; being added last, it is drawn
    // over the fill and the trail.
    Text* hpText = AddText(Rect("PlayerHP", playerBar->transform(), {0.5f, 0.5f}, {0, 0}, {600, 44}), "", 32,
                           engine::TextAnchor::MiddleCenter);
    // Without a run state the bar and its text are still built, but nothing is told about them.
    if (game) {
        game->playerLifebar = playerBar;
        game->playerHPText = hpText;
    }
}

// The run's numbers along the top; they follow the HUD's visibility.
GameObject* BuildCounters(RectTransform* canvas) {
    // The holder spans the canvas, which lets the counters anchor to the screen's edges and lets
    // one object switch all three.
    RectTransform* top = Stretch("Counters", canvas);
    RectTransform* enemies = Rect("RemainingEnemies", top, {0, 1}, {150, -150}, {220, 100});
    AddImage(Rect("Icon", enemies, {0, 0.5f}, {40, 0}, {80, 80}), "icon_enemy");
    auto* remaining = enemies->gameObject()->AddComponent<drennvale::UIRemainingEnemies>();
    // The count's centre is at 220 - 60 = 160, so it covers 100 to 220 and clears the icon, which
    // ends at 80.
    remaining->text =
        AddText(Rect("Count", enemies, {1, 0.5f}, {-60, 0}, {120, 90}), "0", 56, engine::TextAnchor::MiddleLeft);

    RectTransform* stage = Rect("StageCounter", top, {0.5f, 1}, {0, -150}, {400, 90});
    auto* counter = stage->gameObject()->AddComponent<drennvale::UIStageCounter>();
    counter->stageText = AddText(stage, "", 56, engine::TextAnchor::MiddleCenter);

    RectTransform* tokens = Rect("TokensCollected", top, {0, 1}, {150, -260}, {260, 90});
    AddImage(Rect("Icon", tokens, {0, 0.5f}, {40, 0}, {70, 70}), "icon_sc");
    auto* collected = tokens->gameObject()->AddComponent<drennvale::UITokensCollected>();
    // The same arrangement in a wider box: the count covers 100 to 260 and the icon ends at 75.
    collected->tokensText =
        AddText(Rect("Count", tokens, {1, 0.5f}, {-80, 0}, {160, 80}), "0", 48, engine::TextAnchor::MiddleLeft);
    return top->gameObject();
}

void BuildBanners(RectTransform* canvas) {
    RectTransform* clear = Rect("StageClear", canvas, {0.5f, 0.5f}, {0, 300}, {1000, 300});
    auto* banner = clear->gameObject()->AddComponent<drennvale::UIStageClear>();
    // The event time is a fraction of the clip: 0.6 of 2.5 seconds asks for the perfect banner 1.5
    // seconds in, while this one is still playing.
    clear->gameObject()->AddComponent<engine::Animator>()->SetController(
        BannerController("StageClearBanner", kStageClearClip, kTryPerfectAt));
    AddImage(clear, "banner_stage_clear");
    banner->stageText =
        AddText(Rect("StageText", clear, {0.5f, 0.7f}, {0, 0}, {900, 100}), "", 72, engine::TextAnchor::MiddleCenter);
    AddText(Rect("Cleared", clear, {0.5f, 0.3f}, {0, 0}, {900, 100}), "CLEARED", 96, engine::TextAnchor::MiddleCenter);

    // Both banners can be up together, so they are kept apart: this one covers -120 to 120 about
    // the centre, the stage-clear one 150 to 450.
    RectTransform* perfect = Rect("Perfect", canvas, {0.5f, 0.5f}, {0, 0}, {900, 240});
    perfect->gameObject()->AddComponent<drennvale::UIPerfect>();
    // No event time is passed, so this clip plays without raising an event.
    perfect->gameObject()->AddComponent<engine::Animator>()->SetController(
        BannerController("PerfectBanner", kPerfectClip));
    AddImage(perfect, "banner_perfect");
    AddText(Stretch("Text", perfect), "PERFECT!", 110, engine::TextAnchor::MiddleCenter);
}

// The four signs share one spot, 0.3 of the way up the screen, so two shown at once would lie on
// top of each other.
void BuildCoverSigns(RectTransform* canvas) {
    RectTransform* signs = Stretch("CoverSigns", canvas);
    const Vector2 size{260, 260};
    Rect("SignCover", signs, {0.5f, 0.3f}, {0, 0}, size)->gameObject()->AddComponent<drennvale::UISignCover>();
    Rect("SignCoverChange", signs, {0.5f, 0.3f}, {0, 0}, size)
        ->gameObject()
        ->AddComponent<drennvale::UISignCoverChange>();
    Rect("SignCoverJump", signs, {0.5f, 0.3f}, {0, 0}, size)->gameObject()->AddComponent<drennvale::UISignCoverJump>();
    Rect("SignCoverTurn", signs, {0.5f, 0.3f}, {0, 0}, size)->gameObject()->AddComponent<drennvale::UISignCoverTurn>();
}

void BuildPools(RectTransform* canvas) {
    // Markers place themselves in screen pixels each frame.
    RectTransform* texts = Stretch("DamageTextPool", canvas);
    // The number of texts is fixed here, and this function adds no more later. Each is anchored at
    // the bottom-left corner, which makes its position a plain offset from the screen's origin.
    for (int i = 0; i < kDamageTexts; ++i) {
        RectTransform* item = Rect("DamageText", texts, {0, 0}, {0, 0}, {300, 80});
        auto* text = item->gameObject()->AddComponent<drennvale::UIDamageText>();
        text->text = AddText(item, "", 52, engine::TextAnchor::MiddleCenter);
    }
    // The pool component goes on after its items, so it begins life with its children in place;
    // added before the loop, it would start on an empty parent. The other two pools keep this
    // order.
    texts->gameObject()->AddComponent<drennvale::UIDamageTextPool>();

    RectTransform* hazards = Stretch("HazardPool", canvas);
    for (int i = 0; i < kHazardMarkers; ++i) {
        RectTransform* item = Rect("Hazard", hazards, {0, 0}, {0, 0}, {90, 90});
        AddImage(item, "hazard_arrow");
        auto* pulse = item->gameObject()->AddComponent<drennvale::Utils::SimpleScale>();
        // At full stretch the 90-unit marker measures 112.5.
        pulse->target = {1.25f, 1.25f, 1.25f};
        pulse->time = 0.4f;
        pulse->repeat = -1;
        // The pulse starts switched off, so a marker keeps its size until something enables it.
        pulse->SetEnabled(false);
        item->gameObject()->AddComponent<drennvale::UIHazard>();
    }
    hazards->gameObject()->AddComponent<drennvale::UIHazardPool>();

    RectTransform* bars = Stretch("LifeBarPool", canvas);
    // These come from the same helper as the player's bar but keep the default `isStatic`, which
    // only the player's bar sets.
    for (int i = 0; i < kLifeBars; ++i) LifeBar("LifeBar", bars, {0, 0}, {0, 0}, {160, 20});
    bars->gameObject()->AddComponent<drennvale::UILifeBarPool>();
}

}  // namespace

GameObject* BuildStageCanvas(drennvale::Game* game) {
    RectTransform* canvasRect = RectTransform::Create("StageCanvas");
    GameObject* root = canvasRect->gameObject();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // Sizes in this file are in reference units, not pixels: on a 2160 x 3840 screen both ratios
    // are 2, so the 120-unit pause button is 240 pixels wide. A match of 0.5 weighs width and
    // height equally on screens of another shape.
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);

    // Built first so that the markers are drawn beneath the HUD; the banners and cover signs come
    // last and lie over everything else.
    BuildPools(canvasRect);
    RectTransform* hud = Stretch("HUD", canvasRect);
    auto* hudRoot = hud->gameObject()->AddComponent<drennvale::UIHUD>();
    BuildHudWidgets(hud, hudRoot, game);
    // The counters are siblings of the HUD, so hiding the HUD object alone would leave them on
    // screen; this entry ties them to its visibility.
    hudRoot->hideElements.emplace_back(BuildCounters(canvasRect));
    BuildBanners(canvasRect);
    BuildCoverSigns(canvasRect);
    return root;
}

void RegisterStageCanvasTemplate() {
    // The current run is looked up when the template is built, not when it is registered, so
    // registration can happen before any run exists. A null result is passed on and leaves the
    // life bar unwired.
    engine::Templates::Register(std::string(kStageCanvasTemplate),
                                [] { return BuildStageCanvas(drennvale::Game::Current()); });
}

}  // namespace content
