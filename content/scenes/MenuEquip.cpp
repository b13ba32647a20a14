/*
 * Builds the equipment screen's widget tree, its two popups and the avatar preview, and stores the
 * created widgets in the fields through which the screen and popup classes reach them.
 * BuildEquipScreen runs one helper per section, each hanging its widgets under the screen's own
 * transform. Positions are fixed offsets, mostly from the top centre of the parent, so moving one
 * section means checking its neighbours. Prefabs are looked up by template name while building, so
 * their templates have to be registered before that.
 */
#include "content/scenes/MenuEquip.h"

#include <array>
#include <string>

#include "content/scenes/MenuWidgets.h"
#include "content/templates/CombatTemplates.h"
#include "content/templates/EquipTemplates.h"
#include "engine/template/Templates.h"
#include "engine/ui/EventTrigger.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/core/tweens/Rotator.h"
#include "game/data/Enums.h"
#include "game/ui/UIAvatar.h"
#include "game/ui/UIAvatarDragRotate.h"
#include "game/ui/UIAvatarWeapon.h"
#include "game/ui/UIEquipBlueprintButton.h"
#include "game/ui/popups/UIPopupEquipItemDetails.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "game/ui/screens/UIEquipSlotSelector.h"
#include "game/ui/screens/UIScreenEquip.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr float kSlotSize = 200;
constexpr float kIdleSpin = 20;  // degrees per second

// Slot widgets in slot-table order: name and position from the screen's top centre.
struct SlotPlace {
    const char* name;
    Vector2 position;
};
// The position in this table becomes the position in the screen's equipSlots, so reordering the
// rows changes which slot a widget stands for, not just where it is drawn. Columns sit 400 left
// and right of the centre; rows are 220 apart, leaving 20 between slots of 200.
constexpr std::array<SlotPlace, 6> kSlots = {{{"Weapon", {-400, -160}},
                                              {"Armor", {-400, -380}},
                                              {"Helmet", {-400, -600}},
                                              {"BackPack", {400, -160}},
                                              {"Tech1", {400, -380}},
                                              {"Tech2", {400, -600}}}};
// The index is cast to both BlueprintType and EquipType below, so this order must follow those two
// enums. There are five kinds here against six slots above.
constexpr std::array<const char*, 5> kBlueprints = {"weapon", "armor", "helmet", "backpack", "tech"};

// Both anchors are the top centre of the parent, so the size is absolute and a negative y goes
// down: {0, -740} is 740 below the top edge.
RectTransform* Top(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    return Rect(name, parent, {0.5f, 1}, {0.5f, 1}, size, position);
}

void BuildSlots(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    RectTransform* slots = Full("Slots", screenRect);
    for (const SlotPlace& place : kSlots) {
        RectTransform* rect = Top(place.name, slots, {kSlotSize, kSlotSize}, place.position);
        Picture(rect->gameObject(), "bg_item");
        auto* slot = rect->gameObject()->AddComponent<drennvale::UIEquipSlot>();
        // The icon is an object of its own, smaller than the slot, so it can be shown or hidden
        // without touching the background picture on the slot itself.
        RectTransform* icon = Rect("icon", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140});
        Picture(icon->gameObject());
        slot->icon = icon->gameObject();
        screen->equipSlots.emplace_back(slot);
    }
}

void BuildAvatarArea(Transform* screenRect) {
    RectTransform* area = Top("AvatarArea", screenRect, {560, 640}, {0, -380});
    // With alpha 0 the picture draws nothing visible, yet gives the area a graphic for the pointer
    // to land on.
    Picture(area->gameObject(), {}, true)->SetColor({1, 1, 1, 0});
    // The trigger is added before the rotate component, so it is already on the object when that
    // one comes up.
    area->gameObject()->AddComponent<engine::EventTrigger>();
    area->gameObject()->AddComponent<drennvale::UIAvatarDragRotate>();
}

void BuildStats(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    RectTransform* stats = Top("Stats", screenRect, {560, 80}, {0, -740});
    // The two labels share the row by anchors: attack takes the left half and health the right.
    // Both start empty and are kept on the screen to be filled with values.
    screen->playerStatAttackText = Label(Rect("playerStatAttackText", stats, {0, 0}, {0.5f, 1}), "", 44);
    screen->playerStatHPText = Label(Rect("playerStatHPText", stats, {0.5f, 0}, {1, 1}), "", 44);
}

void BuildBlueprints(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    RectTransform* row = Top("Blueprints", screenRect, {1040, 110}, {0, -840});
    // The row itself is kept beside the list of counters, so the screen can reach the whole strip
    // as well as single entries.
    screen->blueprintsTransform = row;
    for (std::size_t i = 0; i < kBlueprints.size(); ++i) {
        // The casts come before the division, since dividing the integers would give 0 for each
        // left edge. For i = 1 the anchors are 0.2 and 0.4, a fifth of the 1040 wide row or 208,
        // and the size of -10 trims that to 198.
        const float left = static_cast<float>(i) / static_cast<float>(kBlueprints.size());
        const float right = static_cast<float>(i + 1) / static_cast<float>(kBlueprints.size());
        RectTransform* rect = Rect(kBlueprints[i], row, {left, 0}, {right, 1}, {-10, 0});
        auto* counter = rect->gameObject()->AddComponent<drennvale::UIEquipBlueprintButton>();
        counter->blueprintType = static_cast<drennvale::BlueprintType>(i);
        counter->itemType = static_cast<drennvale::EquipType>(i);
        counter->itemIcon = Picture(Rect("itemIcon", rect, {0, 0.5f}, {0, 0.5f}, {80, 80}, {45, 0})->gameObject());
        RectTransform* amount = Full("itemAmount", rect);
        // The icon is 80 wide and centred at 45, so it ends at 85; the amount starts at 90 to stay
        // clear of it.
        amount->SetOffsetMin({90, 0});
        counter->itemAmount = Label(amount, "", 32);
        screen->blueprintItems.emplace_back(counter);
    }
}

// The buttons are 300 wide at -200 and 200, which leaves a gap of 100 in the middle. Only the sort
// label is stored, because its text depends on the current mode while "Fuse" is fixed.
void BuildButtons(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    GameObject* sort = Top("btnSort", screenRect, {300, 100}, {-200, -960})->gameObject();
    Tappable(sort, screen, &drennvale::UIScreenEquip::OnClickSortMode);
    screen->sortModeText = Label(Full("sortModeText", sort->transform()), "", 40);
    GameObject* fuse = Top("btnFuse", screenRect, {300, 100}, {200, -960})->gameObject();
    Tappable(fuse, screen, &drennvale::UIScreenEquip::OnClickFuse);
    Label(Full("btnText", fuse->transform()), "Fuse", 40);
}

void BuildInventory(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    // Anchored to the bottom edge over the full width less 20. A height of 500 centred at 260
    // covers 10 to 510 above the bottom, whatever the screen's height, while the sections above
    // hang from the top.
    RectTransform* view = Rect("Inventory", screenRect, {0, 0}, {1, 0}, {-20, 500}, {0, 260});
    RectTransform* content = GearGrid(view);
    // The screen gets the grid's content, not the view around it, because the gear buttons made
    // from gearPrefab belong inside the scrolled part.
    screen->gearTransform = content;
    screen->gearPrefab = engine::Templates::Find(kGearButtonTemplate);
    screen->ctaPrefab = engine::Templates::Find(kTutorialCTATemplate);
}

void BuildSlotSelector(Transform* screenRect, drennvale::UIScreenEquip* screen) {
    RectTransform* rect = Full("SlotSelector", screenRect);
    // Half transparent black over the whole screen dims what lies behind while a slot is being
    // chosen.
    Picture(rect->gameObject(), {}, true)->SetColor({0, 0, 0, 0.5f});
    auto* selector = rect->gameObject()->AddComponent<drennvale::UIEquipSlotSelector>();
    // Both slot buttons are created at the same spot, the top centre; the selector holds their
    // transforms and so can place them.
    GameObject* first = Top("btnSlot1", rect, {kSlotSize, kSlotSize}, {0, 0})->gameObject();
    Tappable(first, selector, &drennvale::UIEquipSlotSelector::OnClickSlot1);
    GameObject* second = Top("btnSlot2", rect, {kSlotSize, kSlotSize}, {0, 0})->gameObject();
    Tappable(second, selector, &drennvale::UIEquipSlotSelector::OnClickSlot2);
    // The order matches the handlers: the first transform belongs to OnClickSlot1, the second to
    // OnClickSlot2.
    selector->buttons = {first->transform(), second->transform()};
    GameObject* exit = Top("btnExit", rect, {300, 100}, {0, -960})->gameObject();
    Tappable(exit, selector, &drennvale::UIEquipSlotSelector::OnClickExit);
    Label(Full("btnText", exit->transform()), "Cancel", 40);
    // Hidden only after all its children are wired; the screen keeps the pointer, so it can still
    // reach the selector while it is inactive.
    rect->gameObject()->SetActive(false);
    screen->slotSelector = selector;
}

// Same placement as Top, but with an empty label on it whose text the popup sets later.
engine::Text* PanelLabel(const std::string& name, Transform* panel, Vector2 size, Vector2 position, int fontSize) {
    return Label(Rect(name, panel, {0.5f, 1}, {0.5f, 1}, size, position), "", fontSize);
}

}  // namespace

// The screen component must already sit on its object, since its transform is the parent of it
// all. The slot selector is built last so that it comes after the other sections among the
// children and can cover them.
void BuildEquipScreen(drennvale::UIScreenEquip* screen) {
    Transform* rect = screen->transform();
    BuildSlots(rect, screen);
    BuildAvatarArea(rect);
    BuildStats(rect, screen);
    BuildBlueprints(rect, screen);
    BuildButtons(rect, screen);
    BuildInventory(rect, screen);
    BuildSlotSelector(rect, screen);
}

drennvale::UIPopup* BuildEquipItemDetailsPopup(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupEquipItemDetails>();
    // The frame has to be built before the lookup below, because it creates the child named
    // "panel" on which the rest is placed.
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    RectTransform* frame = Rect("rarityFrame", panel, {0.5f, 1}, {0.5f, 1}, {260, 260}, {0, -300});
    // A list with one entry: the frame's picture is the only part that takes the rarity's colour
    // here.
    popup->rarityPaint = {Picture(frame->gameObject(), "bg_item")};
    popup->itemIcon = Picture(Rect("itemIcon", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200})->gameObject());
    popup->itemName = PanelLabel("itemName", panel, {800, 70}, {0, -160}, 52);
    popup->itemRarity = PanelLabel("itemRarity", panel, {400, 50}, {0, -460}, 40);
    popup->itemLvl = PanelLabel("itemLvl", panel, {400, 50}, {0, -520}, 40);
    popup->itemDesc = PanelLabel("itemDesc", panel, {800, 90}, {0, -600}, 34);
    popup->itemStats = PanelLabel("itemStats", panel, {800, 120}, {0, -720}, 38);
    popup->upgradeBPPrice = PanelLabel("upgradeBPPrice", panel, {500, 100}, {60, -860}, 34);
    popup->bpIcon = Picture(Rect("bpIcon", panel, {0.5f, 1}, {0.5f, 1}, {80, 80}, {-260, -860})->gameObject());

    // These two buttons hang from the panel's bottom edge, unlike the labels above, so a change of
    // the panel's height moves them apart from the text. At 360 wide and 200 off the centre they
    // leave a gap of 40.
    GameObject* equip = Rect("btnEquip", panel, {0.5f, 0}, {0.5f, 0}, {360, 130}, {-200, 100})->gameObject();
    Tappable(equip, popup, &drennvale::UIPopupEquipItemDetails::OnClickEquipToggle);
    // "EQUIP" is only the starting text; the label is stored because the same button also takes
    // the item off.
    popup->equipUnequipToggle = Label(Full("equipUnequipToggle", equip->transform()), "EQUIP", 44);
    GameObject* upgrade = Rect("btnUpgrade", panel, {0.5f, 0}, {0.5f, 0}, {360, 130}, {200, 100})->gameObject();
    // The button component is kept, unlike that of the equip button, so the popup can change its
    // state as well as its label.
    popup->upgradeButton = Tappable(upgrade, popup, &drennvale::UIPopupEquipItemDetails::OnClickUpgrade);
    // The caption fills the upper half of the button and the price the lower half, so the two
    // never overlap.
    Label(Rect("btnText", upgrade->transform(), {0, 0.5f}, {1, 1}), "UPGRADE", 40);
    popup->upgradeSCPrice = Label(Rect("upgradeSCPrice", upgrade->transform(), {0, 0}, {1, 0.5f}), "", 36);
    return popup;
}

// Follows the same order as the details popup: component, frame, then the panel found by name.
// Only the price label is added to the common frame.
drennvale::UIPopup* BuildInsufficientSCPopup(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupInsufficientSC>();
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    popup->hcPrice = PanelLabel("hcPrice", panel, {400, 80}, {0, -600}, 48);
    return popup;
}

GameObject* BuildAvatarPreview() {
    // The first item model answers for the whole list, so the combat templates are registered once
    // even if the preview is built again.
    if (!engine::Templates::Exists(ItemModelTemplates().front())) RegisterCombatTemplates();
    GameObject* root = GameObject::Create("AvatarPreview");
    auto* spin = root->AddComponent<drennvale::Rotator>();
    spin->axis = drennvale::Axis::y;
    // At 20 degrees per second a full turn takes 18 seconds.
    spin->speed = kIdleSpin;
    auto* dressed = root->AddComponent<drennvale::AvatarCustomizations>();
    auto* avatar = root->AddComponent<drennvale::UIAvatar>();
    // The avatar and the customizations are on the same object but are linked by hand here, and
    // the pivots are filled in below on the customizations.
    avatar->customizations = dressed;
    // A small skeleton: the pivots the item models are worn on.
    GameObject* spine = GameObject::Create("Spine", root->transform());
    // Offsets are local and add up along the chain: the spine is at 1.15, the chest at 1.35 and
    // the head at 1.70. The right hand ends at (0.2, 1.02, 0.1), since 1.35 - 0.33 = 1.02. Moving
    // the spine therefore moves all the others.
    spine->transform()->SetLocalPosition({0, 1.15f, 0});
    GameObject* chest = GameObject::Create("Chest", spine->transform());
    chest->transform()->SetLocalPosition({0, 0.2f, 0});
    GameObject* head = GameObject::Create("Head", chest->transform());
    head->transform()->SetLocalPosition({0, 0.35f, 0});
    GameObject* hand = GameObject::Create("RightHand", chest->transform());
    hand->transform()->SetLocalPosition({0.2f, -0.33f, 0.1f});
    hand->AddComponent<drennvale::UIAvatarWeapon>();
    // The hand object serves directly as the place for the weapon, while head, spine and chest
    // each get an extra pivot child. Those pivots have no offset of their own, so a worn model
    // starts exactly at its bone.
    dressed->rightHand = hand->transform();
    dressed->headPivot = GameObject::Create("HeadPivot", head->transform())->transform();
    dressed->spine1Pivot = GameObject::Create("Spine1Pivot", spine->transform())->transform();
    dressed->spine2Pivot = GameObject::Create("Spine2Pivot", chest->transform())->transform();
    // The root is returned without a parent or a position, so placing it is left to the caller.
    return root;
}

}  // namespace content
