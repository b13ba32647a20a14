/*
 * Builds the in-stage popups entirely in code. BuildStagePopups makes the overlay canvas and a
 * holder spanning it, and one builder per popup group hangs its roots on that holder with the
 * helpers Panel, Picture, Label and Press. A builder stores the pieces that change at run time in
 * its popup's fields, while fixed captions stay unreferenced. Clicks travel through Call, which
 * looks the popup up again at the moment of the click. Order matters at the end: the popups are
 * built, then switched off, and only then does the holder get its manager.
 */
#include "content/scenes/StagePopups.h"

#include <string>

#include "content/templates/TooltipTemplates.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/stage/UIAreaPath.h"
#include "game/stage/UIPopupAreaProgress.h"
#include "game/stage/UIPopupBackToMenu.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/UIPopupNPC.h"
#include "game/stage/UIPopupPause.h"
#include "game/stage/UIPopupReachedStage.h"
#include "game/stage/UIPopupRevive.h"
#include "game/stage/UIPopupTutorialDrag.h"
#include "game/stage/UIPopupTutorialFire.h"
#include "game/ui/UILootItem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// A rectangle centred at `at` (pixels from its parent's centre), or spanning the parent without a size.
RectTransform* Panel(const char* name, Transform* parent, Vector2 at = {}, Vector2 size = {}) {
    RectTransform* rect = RectTransform::Create(name, parent);
    // Spanning needs both sides at zero or less; a size of {0, 50} still gets the centre anchors.
    // With the default size the anchors sit on the parent's corners and the size delta is zero, so
    // nothing is added to the parent's own extent.
    const bool spans = size.x <= 0 && size.y <= 0;
    rect->SetAnchorMin(spans ? Vector2{0, 0} : Vector2{0.5f, 0.5f});
    rect->SetAnchorMax(spans ? Vector2{1, 1} : Vector2{0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// Images ignore touches unless asked not to: only the popup backdrops and the Press buttons pass
// true, so a decoration never blocks a tap meant for what lies behind it. The image is returned
// for callers that tint it or keep it.
engine::Image* Picture(RectTransform* rect, const char* sprite, bool takesTouches = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteHandle{sprite});
    image->SetRaycastTarget(takesTouches);
    return image;
}

// Text never takes touches, so a caption lying over its button leaves the tap to the button's
// image. Callers pass an empty value for text that is filled in later and keep the returned
// pointer in the popup.
engine::Text* Label(Transform* parent, const char* name, Vector2 at, Vector2 size, std::string value, int fontSize) {
    auto* text = Panel(name, parent, at, size)->gameObject()->AddComponent<engine::Text>();
    text->SetText(std::move(value));
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

template <class Action>
engine::Button* Press(Transform* parent, const char* name, Vector2 at, const char* caption, Action action) {
    // The image on this rectangle is what a touch hits, so it is the one piece here that takes
    // touches. The action type is a template parameter because the closures made by Call have no
    // name to spell out.
    RectTransform* rect = Panel(name, parent, at, {420, 140});
    Picture(rect, "btn_generic", true);
    Label(rect, "Caption", {}, {400, 120}, caption, 56);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(action));
    return button;
}

// A popup's full-screen root with its dimmed backdrop (which takes the touches behind it).
template <class Popup>
Popup* PopupRoot(const char* name, Transform* parent) {
    // No size is given, so the root spans its parent. The popup component shares the object with
    // the backdrop and the builders hang everything else below it, which lets that one object show
    // or hide the whole popup.
    RectTransform* rect = Panel(name, parent);
    Picture(rect, "popup_backdrop", true)->SetColor({0, 0, 0, 0.6f});
    return rect->gameObject()->AddComponent<Popup>();
}

// A method of a popup as a button's action; nothing once the popup is gone.
template <class Popup>
auto Call(Popup* popup, void (Popup::*method)()) {
    // The closure keeps the reference and the method pointer by value and tests the reference on
    // every click, so a button that outlives its popup does nothing. Calling through the method
    // pointer still reaches an override when the method is virtual.
    return [ref = engine::Ref<Popup>(popup), method] {
        if (Popup* p = ref.get()) (p->*method)();
    };
}

void BuildHint(Transform* root) {
    auto* npc = PopupRoot<drennvale::UIPopupNPC>("PopupNPC", root);
    npc->npcImage = Picture(Panel("Character", npc->transform(), {-300, -500}, {400, 600}), "npc_commander");
    npc->npcText = Label(npc->transform(), "Message", {150, -450}, {700, 400}, "", 48);
    // The type argument has to be written out: the popup would be deduced as UIPopupNPC and the
    // method's class as UIPopup, and the two answers do not agree. Spelled out, the popup pointer
    // simply converts to its base.
    Press(npc->transform(), "OK", {150, -750}, "OK", Call<drennvale::UIPopup>(npc, &drennvale::UIPopup::OnClickClose));
}

// The pause screen and its confirmation are two separate roots side by side, so either can be
// shown without the other.
void BuildPause(Transform* root) {
    auto* pause = PopupRoot<drennvale::UIPopupPause>("PopupPause", root);
    Label(pause->transform(), "Title", {0, 400}, {800, 160}, "PAUSED", 96);
    // Buttons are 140 high, so centres at 50 and -150 leave a gap of 60 between the two.
    Press(pause->transform(), "Resume", {0, 50}, "RESUME", Call(pause, &drennvale::UIPopupPause::OnClickResume));
    Press(pause->transform(), "BackToMenu", {0, -150}, "MENU",
          Call(pause, &drennvale::UIPopupPause::OnClickBackToMenu));

    auto* confirm = PopupRoot<drennvale::UIPopupBackToMenu>("PopupBackToMenu", root);
    Label(confirm->transform(), "Question", {0, 300}, {900, 300}, "Leave the run?\nYour progress will be lost.", 56);
    // Centres 230 to either side with a width of 420 put the buttons at -440 to -20 and 20 to 440,
    // a gap of 40 in the middle.
    Press(confirm->transform(), "OK", {-230, -100}, "OK", Call(confirm, &drennvale::UIPopupBackToMenu::OnClickOK));
    Press(confirm->transform(), "Cancel", {230, -100}, "CANCEL",
          Call(confirm, &drennvale::UIPopupBackToMenu::OnClickCancel));
}

void BuildRevive(Transform* root) {
    auto* revive = PopupRoot<drennvale::UIPopupRevive>("PopupRevive", root);
    Label(revive->transform(), "Title", {0, 500}, {900, 160}, "REVIVE?", 96);
    revive->countdown = Label(revive->transform(), "Countdown", {0, 250}, {300, 300}, "", 200);
    engine::Button* pay = Press(revive->transform(), "Revive", {0, -100}, "REVIVE",
                                Call(revive, &drennvale::UIPopupRevive::OnClickRevive));
    // The cost hangs on the button, so its position counts from the button's centre. There it
    // covers -140 to -60 while the button ends at -70: the price shows just under the button and
    // moves or hides with it.
    revive->reviveCost = Label(pay->transform(), "Cost", {0, -100}, {300, 80}, "", 48);
    // The object is kept rather than the button component, so switching it off takes the image and
    // the caption along.
    revive->reviveForAdsButton = Press(revive->transform(), "ReviveForAds", {0, -350}, "WATCH VIDEO",
                                       Call(revive, &drennvale::UIPopupRevive::OnClickReviveForAds))
                                     ->gameObject();
    // Naming the type turns deduction off, so this compiles whether the method is declared in the
    // popup itself or inherited. The address of an inherited method carries the base's type, which
    // would otherwise clash with the popup's.
    Press(revive->transform(), "Close", {0, -600}, "NO THANKS",
          Call<drennvale::UIPopupRevive>(revive, &drennvale::UIPopupRevive::OnClickClose));
}

// Neither tutorial gets a button or a stored field, so nothing built here closes them. The drag
// tutorial carries an event trigger on its root, the object whose backdrop takes the touches.
void BuildTutorials(Transform* root) {
    auto* drag = PopupRoot<drennvale::UIPopupTutorialDrag>("PopupTutorialDrag", root);
    drag->gameObject()->AddComponent<engine::EventTrigger>();
    Label(drag->transform(), "Instructions", {0, -400}, {900, 200}, "DRAG TO AIM", 72);
    Picture(Panel("Hand", drag->transform(), {0, -150}, {200, 200}), "tutorial_hand");

    auto* fire = PopupRoot<drennvale::UIPopupTutorialFire>("PopupTutorialFire", root);
    Label(fire->transform(), "Instructions", {0, -400}, {900, 200}, "HOLD TO FIRE", 72);
}

// Three objects are chained here: the popup knows the path, the path knows its top-view camera,
// and that knows the engine camera. The single stage point and stage line are not stored in the
// path; they are found only as children of the view, so they must stay there.
void BuildAreaProgress(Transform* root) {
    auto* popup = PopupRoot<drennvale::UIPopupAreaProgress>("PopupAreaProgress", root);
    popup->areaText = Label(popup->transform(), "Area", {0, 750}, {900, 120}, "", 72);
    popup->reachedStage = Label(popup->transform(), "ReachedStage", {0, 620}, {900, 100}, "", 56);
    RectTransform* prompt = Panel("TapToClose", popup->transform(), {0, -800}, {900, 100});
    Label(prompt, "Text", {}, {900, 100}, "TAP TO CLOSE", 48);
    popup->tapToClose = prompt->gameObject();
    // The prompt's parent is the popup's root, so the button lands on the object with the
    // touchable backdrop. A tap on the backdrop closes the popup, not just one on the words.
    auto* closer = prompt->parent()->gameObject()->AddComponent<engine::Button>();
    closer->onClick.AddListener(Call<drennvale::UIPopup>(popup, &drennvale::UIPopup::OnClickClose));

    RectTransform* view = Panel("TopView", popup->transform(), {0, 0}, {1000, 1000});
    auto* path = view->gameObject()->AddComponent<drennvale::UIAreaPath>();
    path->topViewImage = view->gameObject()->AddComponent<engine::RawImage>();
    // At 800 inside a view of 1000, the allowed area leaves a margin of 100 on each side, enough
    // for the 90 wide boss marker to stay inside the view when it is centred on the edge.
    path->allowedRect = Panel("Allowed", view, {0, 0}, {800, 800});
    RectTransform* point = Panel("StagePoint", view, {}, {40, 40});
    auto* stagePoint = point->gameObject()->AddComponent<drennvale::UIStagePoint>();
    stagePoint->img = Picture(point, "path_point");
    RectTransform* segment = Panel("StageLine", view, {}, {10, 2});
    auto* line = segment->gameObject()->AddComponent<drennvale::UIStageLine>();
    line->img = Picture(segment, "path_line");
    line->rectTransform = segment;
    path->boss = Picture(Panel("Boss", view, {}, {90, 90}), "path_boss");
    path->player = Picture(Panel("Player", view, {}, {70, 70}), "path_player");

    // Straight down over the chapter, rendered on request only.
    GameObject* eye = GameObject::Create("TopViewCamera", view);
    eye->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = eye->AddComponent<engine::Camera>();
    // Without perspective, equal distances on the ground stay equal in the picture, whatever their
    // height or place, so a stage position converts to a picture position by plain scaling.
    camera->orthographic = true;
    camera->SetEnabled(false);
    auto* top = eye->AddComponent<drennvale::TopViewCamera>();
    top->cam = camera;
    path->topViewCamera = top;
    popup->path = path;
}

void BuildReachedStage(Transform* root) {
    auto* popup = PopupRoot<drennvale::UIPopupReachedStage>("PopupReachedStage", root);
    Transform* at = popup->transform();
    Label(at, "Title", {0, 800}, {900, 120}, "STAGE REACHED", 72);
    popup->reachedStage = Label(at, "Stage", {0, 650}, {400, 160}, "", 140);
    RectTransform* best = Panel("NewBest", at, {300, 700}, {260, 90});
    Label(best, "Text", {}, {260, 90}, "NEW BEST!", 44);
    popup->newBest = best->gameObject();
    popup->chapter = Label(at, "Chapter", {0, 500}, {900, 100}, "", 56);
    popup->beatPlayers = Label(at, "BeatPlayers", {0, 380}, {900, 140}, "", 48);
    RectTransform* slots = Panel("Rewards", at, {0, 100}, {1000, 300});
    // Slots fill two rows of four, columns 260 apart. Slot 0 sits at (-390, 70), slot 3 at (390,
    // 70), and slot 5 at (-130, -80), because 5 % 4 is 1. There are only two rows: with a larger
    // kLootSlots, slot 8 would land exactly on slot 4.
    for (int i = 0; i < stage_popups::kLootSlots; ++i) {
        const float x = -390.0f + static_cast<float>(i % 4) * 260.0f;
        const float y = i < 4 ? 70.0f : -80.0f;
        RectTransform* slot = Panel("Loot", slots, {x, y}, {140, 140});
        auto* loot = slot->gameObject()->AddComponent<drennvale::UILootItem>();
        loot->icon = Picture(slot, "icon_question_mark");
        loot->amountText = Label(slot, "Amount", {0, -90}, {200, 60}, "", 40);
        // Appended in the loop's order, so an index into lootItems runs left to right, upper row
        // first.
        popup->lootItems.emplace_back(loot);
    }
    RectTransform* bar = Panel("PlayerLevelBar", at, {0, -250}, {800, 60});
    Picture(bar, "lifebar_bg");
    // The fill has no size and so spans the bar. As a horizontally filled image it shows a share
    // of itself by its fill amount, without any change to its rectangle.
    engine::Image* fill = Picture(Panel("Fill", bar), "lifebar_fill");
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    popup->playerLevelFill = fill;
    // The bar's left end is at -400 and this label covers -520 to -400, so the level number sits
    // directly against the bar without covering it.
    popup->playerLevel = Label(bar, "Level", {-460, 0}, {120, 120}, "", 64);

    RectTransform* prompt = Panel("TapToClose", at, {0, -800}, {900, 100});
    Label(prompt, "Text", {}, {900, 100}, "TAP TO CLOSE", 48);
    popup->tapToClose = prompt->gameObject();
    // The button goes on the root for the same reason as in the area popup. Here the popup also
    // keeps it, next to the prompt, so it can control when closing is possible.
    auto* close = at->gameObject()->AddComponent<engine::Button>();
    close->onClick.AddListener(Call<drennvale::UIPopup>(popup, &drennvale::UIPopup::OnClickClose));
    popup->closeBtn = close;

    // Built last and spanning the whole popup. Its backdrop and texts take no touches, so taps
    // fall through to the close button on the root even while this screen is up.
    RectTransform* screen = Panel("Levelup", at);
    Picture(screen, "popup_backdrop")->SetColor({0, 0, 0, 0.8f});
    auto* levelup = screen->gameObject()->AddComponent<drennvale::UIPlayerLevelup>();
    levelup->titleText = Label(screen, "Title", {0, 300}, {900, 140}, "", 80);
    levelup->levelText = Label(screen, "Level", {0, 50}, {400, 300}, "", 220);
    levelup->currencyText = Label(screen, "Reward", {0, -250}, {500, 100}, "", 64);
    popup->levelupScreen = levelup;
}

}  // namespace

drennvale::UIPopupManagerGame* BuildStagePopups() {
    RectTransform* rect = RectTransform::Create("PopupCanvas");
    GameObject* root = rect->gameObject();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes and positions in the builders above are in units of a 1080 by 1920 portrait screen. On
    // 2160 by 3840 both sides double, so everything is drawn twice as large.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // The start-up scene's overlay uses 1000, so connection messages still cover these popups.
    canvas->SetSortingOrder(10);

    // The holder contains popup roots and nothing else, because the loop below switches off every
    // child it finds.
    RectTransform* popups = Panel("Popups", rect);
    BuildRevive(popups);
    BuildReachedStage(popups);
    BuildPause(popups);
    BuildAreaProgress(popups);
    BuildTutorials(popups);
    BuildHint(popups);
    // Authored hidden; the manager hides them again when it wakes.
    for (Transform* child : popups->children()) child->gameObject()->SetActive(false);
    // Added after the loop, so the popups already exist and are inactive when the manager starts.
    // The mini popup comes later still, since it needs the manager, and is therefore not touched
    // by the loop.
    auto* manager = popups->gameObject()->AddComponent<drennvale::UIPopupManagerGame>();
    BuildPopupMini(manager, rect);
    return manager;
}

}  // namespace content
