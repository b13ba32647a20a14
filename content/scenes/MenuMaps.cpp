/*
 * Builds the chapter map's screen and the carousel popup in which a chapter is picked. Both
 * builders add their component to the given object, create the widgets under it, wire the taps to
 * the component's methods and leave the texts that depend on progress empty. The carousel is a
 * horizontal scroll area whose content width and item positions come from the constants in
 * map_select, so a change to one of these moves the items and resizes the content together.
 */
#include "content/scenes/MenuMaps.h"

#include <string>

#include "content/scenes/MenuWidgets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Transform.h"
#include "game/ui/UIDragDetect.h"
#include "game/ui/popups/UIMapSelectItem.h"
#include "game/ui/popups/UIPopupMapSelect.h"
#include "game/ui/screens/UIScreenMaps.h"

namespace content {

using drennvale::UIPopupMapSelect;
using drennvale::UIScreenMaps;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// Positions are relative to the anchored edge or corner: the titles and the two reward buttons
// count down from the top, the bottom row counts up from the bottom.
drennvale::UIScreen* BuildMapsScreen(GameObject* object) {
    auto* maps = object->AddComponent<UIScreenMaps>();
    Transform* root = object->transform();
    maps->chapterText = Label(Rect("chapterText", root, {0, 1}, {1, 1}, {0, 80}, {0, -170}), "", 56);
    maps->mapTitleText = Label(Rect("mapTitleText", root, {0, 1}, {1, 1}, {0, 70}, {0, -250}), "", 48);
    GameObject* image = Rect("mapImage", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 700}, {0, 120})->gameObject();
    Tappable(image, maps, &UIScreenMaps::OnClickMap);
    // Read back after Tappable, because this function makes no Picture call for the object itself.
    maps->mapImage = image->GetComponent<engine::Image>();
    maps->topStageText = Label(Rect("topStageText", root, {0, 0.5f}, {1, 0.5f}, {0, 60}, {0, -280}), "", 44);
    maps->reachStageText = Label(Rect("reachStageText", root, {0, 0.5f}, {1, 0.5f}, {0, 60}, {0, -350}), "", 40);

    GameObject* play = Rect("btnPlay", root, {0.5f, 0}, {0.5f, 0}, {420, 160}, {0, 140})->gameObject();
    Tappable(play, maps, &UIScreenMaps::OnClickPlay);
    // The play button is split by anchors: the caption takes the upper half and the energy cost
    // the lower half.
    Label(Rect("btnText", play->transform(), {0, 0.5f}, {1, 1}), "PLAY", 56);
    maps->energyCostPlay = Label(Rect("energyCostPlay", play->transform(), {0, 0}, {1, 0.5f}), "", 40);

    // Opens the same thing as a tap on the map image, since both call OnClickMap.
    Tappable(Rect("btnMap", root, {0, 0}, {0, 0}, {160, 160}, {110, 140})->gameObject(), maps,
             &UIScreenMaps::OnClickMap);
    Tappable(Rect("btnCollect", root, {1, 0}, {1, 0}, {160, 160}, {-110, 140})->gameObject(), maps,
             &UIScreenMaps::OnClickCollect);
    GameObject* timed = Rect("btnTimeRewards", root, {0, 1}, {0, 1}, {160, 160}, {110, -400})->gameObject();
    Tappable(timed, maps, &UIScreenMaps::OnClickTimeRewards);
    // The one reward button the screen keeps a pointer to; the others are reached only through
    // their taps.
    maps->timeRewardButton = timed;
    Tappable(Rect("btnDailyRewards", root, {1, 1}, {1, 1}, {160, 160}, {-110, -400})->gameObject(), maps,
             &UIScreenMaps::OnClickDailyRewards);
    return maps;
}

namespace {

// Places one item by its centre, counted from the content's left edge. With left = 150, item 0
// sits at 150 + 300 = 450 and item 1 at 450 + 700 = 1150.
void BuildMapSelectItem(int index, Transform* content, float left) {
    using namespace map_select;
    RectTransform* rect = Rect("Item" + std::to_string(index), content, {0, 0.5f}, {0, 0.5f}, {kItemWidth, 560},
                               {left + kItemWidth / 2 + static_cast<float>(index) * (kItemWidth + kItemSpacing), 0});
    auto* item = rect->gameObject()->AddComponent<drennvale::UIMapSelectItem>();
    // Picture and length text sit in the container while the lock hangs beside it, so the
    // container can be changed without touching the lock.
    RectTransform* container = Full("container", rect);
    item->container = container;
    item->mapImage = Picture(Rect("mapImage", container, {0, 0.2f}, {1, 1})->gameObject());
    item->mapLengthText = Label(Rect("mapLengthText", container, {0, 0}, {1, 0.2f}), "", 40);
    GameObject* lock = Rect("locked", rect, {0.5f, 0.6f}, {0.5f, 0.6f}, {120, 120})->gameObject();
    Picture(lock, "lock");
    item->locked = lock;
}

}  // namespace

drennvale::UIPopup* BuildMapSelectPopup(GameObject* object) {
    using namespace map_select;
    auto* popup = object->AddComponent<UIPopupMapSelect>();
    // Creates the panel that the next line looks up and everything below is attached to.
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    popup->chapterText = Label(Rect("chapterText", panel, {0, 1}, {1, 1}, {0, 70}, {0, -190}), "", 52);
    popup->mapName = Label(Rect("mapName", panel, {0, 1}, {1, 1}, {0, 60}, {0, -260}), "", 44);

    RectTransform* view = Rect("Scroller", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {kScrollerWidth, 600}, {0, 0});
    // Alpha 0 keeps the scroll area's own image invisible.
    Picture(view->gameObject(), {}, true)->SetColor({0, 0, 0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    view->gameObject()->AddComponent<drennvale::UIDragDetect>();
    // Room for half a scroller beside the first and the last item, so each can be centred.
    const float margin = (kScrollerWidth - kItemWidth) / 2;
    // With the present constants the margin is (900 - 600) / 2 = 150, and the width 2 * 150 + 4 *
    // 600 + 3 * 100 = 3000.
    const float width = 2 * margin + kItems * kItemWidth + (kItems - 1) * kItemSpacing;
    RectTransform* content = Rect("Content", view, {0, 0.5f}, {0, 0.5f}, {width, 600}, {0, 0});
    // The pivot goes to the left edge and the position is then set to zero, so the content's left
    // edge meets the scroller's and the first item is in view.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll->SetViewport(view);
    scroll->SetContent(content);
    popup->scroller = scroll;
    // The same margin goes in as the left offset. The last item's centre is then 450 + 3 * 700 =
    // 2550, which is 450 from the right end, just as the first is from the left. From one centred
    // item to the next is a scroll of 700.
    for (int i = 0; i < kItems; ++i) BuildMapSelectItem(i, content, margin);

    popup->topStage = Label(Rect("topStage", panel, {0, 0}, {1, 0}, {0, 60}, {0, 260}), "", 44);
    GameObject* select = Rect("btnSelect", panel, {0.5f, 0}, {0.5f, 0}, {400, 140}, {0, 120})->gameObject();
    Tappable(select, popup, &UIPopupMapSelect::OnClickSelect);
    Label(Rect("btnText", select->transform(), {0, 0}, {1, 1}), "SELECT", 48);
    // The whole button object is kept, not its Button component, so it can be switched on and off.
    popup->enterButton = select;
    return popup;
}

}  // namespace content
