/*
 * Builds the fusion screen and the popup that announces a fusion's result, as object trees filled
 * in code. Each public builder adds its component to the object it is given, hangs the widgets
 * below it, stores pointers to them in the component's fields and returns the component. Item
 * buttons in both trees are clones of one gear button template, so that template has to be
 * registered before either builder runs. Position tables at the top are read by index, and the
 * same index ties a slot, pivot or picture to its place.
 */
#include "content/scenes/MenuFuse.h"

#include <array>
#include <string>

#include "content/scenes/MenuWidgets.h"
#include "content/templates/EquipTemplates.h"
#include "engine/template/Templates.h"
#include "engine/world/Transform.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/popups/UIPopupFusionReward.h"
#include "game/ui/screens/UIFuseSlot.h"
#include "game/ui/screens/UIScreenFuse.h"

namespace content {
namespace {

using drennvale::UIEquipGearButton;
using drennvale::UIPopupFusionReward;
using drennvale::UIScreenFuse;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr float kSlotSize = 220;
constexpr std::array<float, 3> kSlotX = {0, -300, 300};  // the first in the middle
// The start and end tables run in parallel: entry i places Start i, End i and Item i. The popup's
// loops take their bound from kStartX, so a fourth entry there needs one in the others too.
constexpr std::array<float, 3> kStartX = {0, -260, 260};
constexpr std::array<float, 3> kEndX = {-230, 230, 0};  // two of the result, then the item as it was
constexpr std::array<float, 3> kEndY = {140, 140, -120};
constexpr std::array<float, 3> kStartTilt = {0, 8, -8};

// Anchors to the middle of the parent's top edge, so a negative y in the position moves the rect
// down into the screen.
RectTransform* Top(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    return Rect(name, parent, {0.5f, 1}, {0.5f, 1}, size, position);
}

// Gives null when no clone was made or when the clone has no UIEquipGearButton; both callers test
// the result before they use it.
UIEquipGearButton* GearButton(Transform* parent) {
    GameObject* made = engine::Instantiate(engine::Templates::Find(kGearButtonTemplate), parent);
    return made ? made->GetComponent<UIEquipGearButton>() : nullptr;
}

void BuildCandidates(Transform* root, UIScreenFuse* screen) {
    // Spans the parent's width less 20 units and hangs on its bottom edge: 760 high with its
    // centre at 400, it covers 20 to 780.
    RectTransform* view = Rect("Candidates", root, {0, 0}, {1, 0}, {-20, 760}, {0, 400});
    RectTransform* content = GearGrid(view);
    screen->gearTransform = content;
    // The screen gets the template as well as the grid, the two things needed to fill the grid
    // later; no candidate is made here.
    screen->gearPrefab = engine::Templates::Find(kGearButtonTemplate);
}

// A picture of an item: the template's button with its taps taken away.
UIEquipGearButton* ItemPicture(const std::string& name, Transform* parent, Vector2 position) {
    UIEquipGearButton* item = GearButton(parent);
    if (!item) return nullptr;
    item->gameObject()->SetName(name);
    // With the raycast target off, the picture's background no longer catches touches. A template
    // without an Image on its root is left as it is.
    if (auto* background = item->GetComponent<engine::Image>()) background->SetRaycastTarget(false);
    engine::RectTransform::Of(item)->SetAnchoredPosition(position);
    return item;
}

}  // namespace

drennvale::UIScreen* BuildFuseScreen(GameObject* object) {
    auto* screen = object->AddComponent<UIScreenFuse>();
    Transform* root = object->transform();
    RectTransform* slots = Top("Slots", root, {1000, kSlotSize}, {0, -280});
    // The list is filled in table order, so equipSlots[0] is the middle slot, [1] the left one at
    // -300 and [2] the right one at 300.
    for (std::size_t i = 0; i < kSlotX.size(); ++i) {
        RectTransform* rect =
            Rect("Slot" + std::to_string(i), slots, {0.5f, 0.5f}, {0.5f, 0.5f}, {kSlotSize, kSlotSize}, {kSlotX[i], 0});
        Picture(rect->gameObject(), "bg_item");
        auto* slot = rect->gameObject()->AddComponent<drennvale::UIFuseSlot>();
        UIEquipGearButton* gear = GearButton(rect);
        // Without a clone the slot is still added, with a null gear, so the list keeps its three
        // entries.
        if (gear) gear->gameObject()->SetName("gear");
        slot->gear = gear;
        screen->equipSlots.emplace_back(slot);
    }
    GameObject* fuse = Top("btnFuse", root, {360, 120}, {0, -500})->gameObject();
    Tappable(fuse, screen, &UIScreenFuse::OnClickFuse);
    Label(Full("btnText", fuse->transform()), "FUSE", 48);
    // Starts hidden; the pointer kept in fuseBtn is the handle for showing it.
    fuse->SetActive(false);
    screen->fuseBtn = fuse;
    GameObject* back = Rect("btnBack", root, {0, 1}, {0, 1}, {160, 120}, {100, -60})->gameObject();
    Tappable(back, screen, &UIScreenFuse::OnClickBack);
    Label(Full("btnText", back->transform()), "Back", 40);
    BuildCandidates(root, screen);
    return screen;
}

drennvale::UIPopup* BuildFusionRewardPopup(GameObject* object) {
    auto* popup = object->AddComponent<UIPopupFusionReward>();
    // The frame has to come first: the panel and its btnClose are looked up by name right after
    // it, and neither result is tested for null.
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    popup->exitBtn = panel->Find("btnClose")->GetComponent<engine::Button>();

    // Both pivot groups fill the panel and hold rects of zero size, which only mark a position
    // and, for the starts, a tilt.
    RectTransform* starts = Full("StartPivots", panel);
    RectTransform* ends = Full("EndPivots", panel);
    for (std::size_t i = 0; i < kStartX.size(); ++i) {
        RectTransform* start =
            Rect("Start" + std::to_string(i), starts, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kStartX[i], 150});
        // Tilts about the z axis, in the plane of the screen: 0 degrees for the middle pivot, 8
        // and -8 for the outer two.
        start->SetLocalEulerAngles({0, 0, kStartTilt[i]});
        popup->startPivots.emplace_back(start);
        popup->endPivots.emplace_back(
            Rect("End" + std::to_string(i), ends, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kEndX[i], kEndY[i]}));
    }

    // Centred on the middle start pivot, at (0, 150), and hidden until it is wanted.
    RectTransform* glow = Rect("glow", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 700}, {kStartX[0], 150});
    popup->glow = Picture(glow->gameObject(), "fx_glow");
    glow->gameObject()->SetActive(false);

    // The pictures start at the same coordinates as the start pivots but without their tilt. They
    // hang under Items, not under the pivots, so they can move without changing parent.
    RectTransform* items = Full("Items", panel);
    for (std::size_t i = 0; i < kStartX.size(); ++i)
        popup->items.emplace_back(ItemPicture("Item" + std::to_string(i), items, {kStartX[i], 150}));

    // One parent for the texts and the rarity line, so that a single entry in enableOnEnd shows
    // them all together.
    RectTransform* end = Full("End", panel);
    auto label = [&](const std::string& name, Vector2 position, int size) {
        return Label(Rect(name, end, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60}, position), "", size);
    };
    popup->itemName = label("itemName", {0, 380}, 52);
    popup->itemRarity = label("itemRarity", {0, 320}, 44);
    popup->statName = label("statName", {0, -290}, 40);
    popup->statPrevValue = label("statPrevValue", {-220, -350}, 40);
    popup->statNewValue = label("statNewValue", {220, -350}, 40);
    // A fixed caption: no field keeps it, unlike the two values in the row below it.
    label("maxLevelName", {0, -410}, 40)->SetText("Max Level");
    popup->maxLevelPrevValue = label("maxLevelPrevValue", {-220, -470}, 40);
    popup->maxLevelNewValue = label("maxLevelNewValue", {220, -470}, 40);
    popup->statExtraInfo = label("statExtraInfo", {0, -520}, 32);
    popup->statExtraInfo->SetText("with your skills");
    popup->rarityPaint.emplace_back(
        Picture(Rect("rarityFrame", end, {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 8}, {0, 290})->gameObject(), "line"));
    end->gameObject()->SetActive(false);
    popup->enableOnEnd.emplace_back(end->gameObject());
    return popup;
}

}  // namespace content
