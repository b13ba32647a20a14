/*
 * Builds the reward displays: the daily calendar, the single reward announcement, the timed reward
 * and the chapter rewards screen. All four share BuildLootItem for their loot icons and place rows
 * and columns by arithmetic on the loop index. Pictures and amounts of the loot stay empty here,
 * and parts that depend on the player's state, such as ticks and most claim buttons, are created
 * inactive. The three popups' builders and the screen's each return the component they added, with
 * its widget fields set.
 */
#include "content/scenes/MenuRewards.h"

#include <string>

#include "content/scenes/MenuWidgets.h"
#include "content/templates/EquipTemplates.h"
#include "engine/template/Templates.h"
#include "engine/world/Transform.h"
#include "game/data/LootType.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UILootItem.h"
#include "game/ui/popups/UIDailyRewardsItem.h"
#include "game/ui/popups/UIPopupDailyRewards.h"
#include "game/ui/popups/UIPopupGenericReward.h"
#include "game/ui/popups/UIPopupTimeReward.h"
#include "game/ui/screens/UIScreenStageRewards.h"
#include "game/ui/screens/UIStageInfo.h"

namespace content {

using drennvale::LootType;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

namespace {

// The base size for a loot icon; BuildLootItem uses three quarters of it, 90 units.
constexpr float kLootSize = 120;

// Only x varies between calls, so the previous, current and next stage stand in one row. The stage
// number takes the upper 60 percent of the box and the chapter the lower 40.
drennvale::UIStageInfo* BuildStageInfo(const char* name, Transform* parent, float x) {
    RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {260, 200}, {x, 320});
    auto* info = rect->gameObject()->AddComponent<drennvale::UIStageInfo>();
    info->stage = Label(Rect("stage", rect, {0, 0.4f}, {1, 1}), "", 72);
    info->chapter = Label(Rect("chapter", rect, {0, 0}, {1, 0.4f}), "", 36);
    return info;
}

// Names count from 1 while the index counts from 0: index 0 becomes Day1.
void BuildDay(int index, Transform* days) {
    // Four cells a row, the last row centred.
    const int row = index / 4;
    const int column = index % 4;
    const int inRow = row == 0 ? 4 : menu_rewards::kDays - 4;
    // Centres a row around x = 0 with 205 units from cell to cell. In the first row column 0 gives
    // (0 - 1.5) * 205 = -307.5. Index 5 is row 1, column 1 of 3, and gives (1 - 1) * 205 = 0. The
    // row length above assumes no more than two rows, so over eight days would need another rule.
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * 205;
    // Anchored to the top: the rows' centres are at -210 and -630, which leaves 20 units between
    // cells that are 400 high.
    RectTransform* rect = Rect("Day" + std::to_string(index + 1), days, {0.5f, 1}, {0.5f, 1}, {195, 400},
                               {x, -210 - static_cast<float>(row) * 420});
    auto* day = rect->gameObject()->AddComponent<drennvale::UIDailyRewardsItem>();
    Picture(rect->gameObject(), "bg_day");
    day->dayText = Label(Rect("dayText", rect, {0, 1}, {1, 1}, {0, 50}, {0, -30}), "", 34);
    for (int i = 0; i < menu_rewards::kDayLootIcons; ++i) {
        // Two icons a row: even indices go left, odd ones right. The integer division i / 2 gives
        // the row, so the six icons stand at heights 100, 20 and -60.
        const float lx = i % 2 == 0 ? -47.5f : 47.5f;
        const float ly = 100 - static_cast<float>(i / 2) * 80;
        BuildLootItem(("Loot" + std::to_string(i)).c_str(), rect, lx, ly);
    }
    day->claimTimerText = Label(Rect("claimTimerText", rect, {0, 0}, {1, 0}, {0, 80}, {0, 45}), "", 28);
    GameObject* tick = Rect("claimedTick", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120})->gameObject();
    day->claimedTick = Picture(tick, "tick");
    tick->SetActive(false);
    // Takes the same strip at the cell's bottom as the timer text, so the two are meant to be
    // shown in turn; the button starts hidden.
    GameObject* claim = Rect("btnClaim", rect, {0, 0}, {1, 0}, {-20, 80}, {0, 45})->gameObject();
    day->btnClaim = Tappable(claim, day, &drennvale::UIDailyRewardsItem::OnClickCollect);
    Label(Rect("btnText", claim->transform(), {0, 0}, {1, 1}), "CLAIM", 34);
    claim->SetActive(false);
}

}  // namespace

// The position is relative to the parent's centre. The background image is on the item's own
// object and gets no sprite here; the icon fills the middle 70 percent of it.
drennvale::UILootItem* BuildLootItem(const char* name, Transform* parent, float x, float y) {
    RectTransform* rect =
        Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {kLootSize * 0.75f, kLootSize * 0.75f}, {x, y});
    auto* loot = rect->gameObject()->AddComponent<drennvale::UILootItem>();
    loot->hex = Picture(rect->gameObject());
    loot->icon = Picture(Rect("icon", rect, {0.15f, 0.15f}, {0.85f, 0.85f})->gameObject());
    // The label is 40 units wider than the icon, so longer amounts have room on both sides.
    loot->amount = Label(Rect("amount", rect, {0, 0}, {1, 0}, {40, 36}, {0, 10}), "", 26);
    return loot;
}

drennvale::UIPopup* BuildDailyRewardsPopup(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupDailyRewards>();
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    RectTransform* days = Rect("Days", panel, {0, 0}, {1, 1});
    // Pulls the top edge down by 140 units, which keeps the calendar below the panel's header.
    days->SetOffsetMax({0, -140});
    for (int i = 0; i < menu_rewards::kDays; ++i) BuildDay(i, days);
    return popup;
}

drennvale::UIPopup* BuildGenericRewardPopup(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupGenericReward>();
    // Has no popup frame: a black image at 60 percent opacity on the popup's own object dims what
    // is behind, and the panel is made by hand.
    Picture(object, {}, true)->SetColor({0, 0, 0, 0.6f});
    RectTransform* panel = Rect("panel", object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 600});
    Picture(panel->gameObject(), {}, true);
    popup->title = Label(Rect("title", panel, {0, 1}, {1, 1}, {0, 120}, {0, -80}), "", 56);
    // The item's button as the equipment screen shows it, a picture here.
    if (auto* item =
            engine::Instantiate<drennvale::UIEquipGearButton>(engine::Templates::Find(kGearButtonTemplate), panel)) {
        // Runs only if the clone succeeded; otherwise itemInfo is left as the component
        // initialised it.
        item->gameObject()->SetName("itemInfo");
        RectTransform::Of(item->gameObject())->SetAnchoredPosition({0, -60});
        item->gameObject()->SetActive(false);
        popup->itemInfo = item;
    }
    drennvale::UILootItem* blueprint = BuildLootItem("blueprintInfo", panel, 0, -60);
    // The item button and the blueprint icon share the spot (0, -60), and both start hidden so
    // that one can be shown for the reward at hand.
    blueprint->gameObject()->SetActive(false);
    popup->blueprintInfo = blueprint;
    return popup;
}

drennvale::UIPopup* BuildTimeRewardPopup(GameObject* object) {
    auto* popup = object->AddComponent<drennvale::UIPopupTimeReward>();
    BuildPopupFrame(object, popup);
    Transform* panel = object->transform()->Find("panel");
    popup->timer = Label(Rect("timer", panel, {0, 1}, {1, 1}, {0, 160}, {0, -250}), "", 52);
    popup->rewardPerMinute = Label(Rect("rewardPerMinute", panel, {0, 1}, {1, 1}, {0, 70}, {0, -380}), "", 44);
    RectTransform* loot = Rect("Loot", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 300}, {0, -40});
    for (int i = 0; i < menu_rewards::kTimeRewardLootIcons; ++i) {
        // Three icons a row at -200, 0 and 200. Icon 4 has 4 % 3 = 1, so it lands in the middle of
        // the lower row, at (0, -80).
        const float x = (static_cast<float>(i % 3) - 1) * 200;
        const float y = i < 3 ? 80.0f : -80.0f;
        BuildLootItem(("Loot" + std::to_string(i)).c_str(), loot, x, y);
    }
    GameObject* collect = Rect("collectButton", panel, {0.5f, 0}, {0.5f, 0}, {400, 140}, {0, 120})->gameObject();
    Tappable(collect, popup, &drennvale::UIPopupTimeReward::OnClickClaim);
    Label(Rect("btnText", collect->transform(), {0, 0}, {1, 1}), "CLAIM", 48);
    // The button appears only when something activates it through collectButton.
    collect->SetActive(false);
    popup->collectButton = collect;
    return popup;
}

drennvale::UIScreen* BuildStageRewardsScreen(GameObject* object) {
    auto* screen = object->AddComponent<drennvale::UIScreenStageRewards>();
    Transform* root = object->transform();
    screen->titleText = Label(Rect("titleText", root, {0, 1}, {1, 1}, {0, 160}, {0, -220}), "", 60);
    screen->prevStageInfo = BuildStageInfo("prevStageInfo", root, -330);
    screen->currentStageInfo = BuildStageInfo("currentStageInfo", root, 0);
    screen->nextStageInfo = BuildStageInfo("nextStageInfo", root, 330);
    RectTransform* loot = Rect("Loot", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 200}, {0, 0});
    // The two arrays are read with one index, so their order has to match, and the loop's bound of
    // 4 is the length of both.
    constexpr LootType kKinds[] = {LootType::HC, LootType::energy, LootType::goldenKey, LootType::silverKey};
    constexpr const char* kNames[] = {"HC", "energy", "goldenKey", "silverKey"};
    for (int i = 0; i < 4; ++i) {
        // Four icons spread evenly around the centre, at -300, -100, 100 and 300.
        drennvale::UILootItem* item = BuildLootItem(kNames[i], loot, (static_cast<float>(i) - 1.5f) * 200, 0);
        // Each icon carries its loot kind, so code walking lootItems can tell the icons apart
        // without relying on names.
        item->lootType = kKinds[i];
        screen->lootItems.emplace_back(item);
    }
    GameObject* claim = Rect("claimButton", root, {0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 300})->gameObject();
    Tappable(claim, screen, &drennvale::UIScreenStageRewards::OnClickCollect);
    Label(Rect("btnText", claim->transform(), {0, 0}, {1, 1}), "CLAIM", 56);
    screen->claimButton = claim;
    // Stands at the same height as the claim button, on a strip across the whole width.
    screen->claimCTA = Label(Rect("claimCTA", root, {0, 0}, {1, 0}, {0, 80}, {0, 300}), "", 44);
    GameObject* back = Rect("btnBack", root, {0, 1}, {0, 1}, {140, 140}, {90, -90})->gameObject();
    Tappable(back, screen, &drennvale::UIScreenStageRewards::OnClickBack);
    return screen;
}

}  // namespace content
