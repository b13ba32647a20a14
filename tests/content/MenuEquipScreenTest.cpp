/*
 * Checks the equipment screen: how it sorts the inventory, fills the six slots, changes the
 * loadout and saves it. Edits are made through the details popup and land in
 * PlayerProfile::equippedItems at once, while equippedUpdated marks that a save is due. Leaving
 * the screen sends the loadout only when that mark is set, and a valid answer then replaces the
 * local loadout. Save tests therefore queue the backend's answer before calling Leave and run
 * frames afterwards. The loadout is indexed by slot: 0 weapon, 1 armour, 2 helmet, 3 backpack, 4
 * and 5 tech, with an empty string for a free slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITutorialCTA.h"
#include "game/ui/screens/UIEquipSlotSelector.h"
#include "tests/content/MenuEquipSupport.h"

namespace content {
namespace {

using drennvale::EquipType;
using drennvale::PlayerProfile;
using drennvale::UIScreenEquip;
using SortMode = drennvale::UIScreenEquip::SortMode;
using Ids = std::vector<std::string>;

class MenuEquipScreenTest : public EquipFixture {
protected:
    // Taps the item, then the details popup's equip toggle.
    void ToggleFromDetails(const std::string& instanceId) {
        // The same button equips or unequips depending on the item's present state, so calling
        // this twice for one item undoes the first call, unless the item is a tech item that has
        // to go through the slot chooser.
        ASSERT_TRUE(TapItem(instanceId));
        Frames(1);
        ASSERT_TRUE(Tap("Popups/EquipItemDetails/panel/btnEquip"));
        Frames(1);
    }
    std::string Label(const std::string& path) { return Get<engine::Text>(path)->text(); }
    static engine::Json Loadout(const Ids& ids) {
        engine::Json slots = engine::Json::array();
        // The word "null" becomes a JSON null, while an empty id stays an empty string. Both forms
        // are needed: the request writes a free slot as null, and the answers used here write it
        // as "".
        for (const std::string& id : ids) slots.push_back(id == "null" ? engine::Json() : engine::Json(id));
        return slots;
    }
    Ids GearOrder() const {
        Ids ids;
        // Reads one button per owned item, equipped ones included, which InventoryOrder leaves
        // out. It relies on gearItems having at least as many entries as the profile has items.
        for (std::size_t j = 0; j < PlayerProfile::items.size(); ++j)
            ids.push_back(screen->gearItems[j]->item.instanceId);
        return ids;
    }
};

TEST_F(MenuEquipScreenTest, TheInventoryIsSortedByRarityOrBySlot) {
    OpenEquip();
    EXPECT_EQ(Label("Screens/Equip/btnSort/sortModeText"), "By Rarity");
    // Rarity high first, then Weapon, Armor, Helmet, BackPack, Tech, then id, then level high first.
    const Ids byRarity = {"inst-w1", "inst-h1", "inst-t2", "inst-w2", "inst-a1",
                          "inst-a4", "inst-a2", "inst-a3", "inst-b1", "inst-t1"};
    // Within a slot rarity still comes before the id, so inst-t2 (GREAT) stands ahead of inst-t1
    // (COMMON).
    const Ids bySlot = {"inst-w1", "inst-w2", "inst-a1", "inst-a4", "inst-a2",
                        "inst-a3", "inst-h1", "inst-b1", "inst-t2", "inst-t1"};
    EXPECT_EQ(GearOrder(), byRarity);
    const int clicks = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap("Screens/Equip/btnSort"));
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    EXPECT_EQ(Label("Screens/Equip/btnSort/sortModeText"), "By Slot");
    EXPECT_EQ(GearOrder(), bySlot);
    // The unequipped items, as the grid lays them out.
    EXPECT_EQ(InventoryOrder(), (Ids{"inst-w2", "inst-a4", "inst-a2", "inst-a3"}));

    // Kept while the process lives, also after leaving the screen.
    Leave();
    // The sort mode is static and outlives the screen, which is why the fixture's TearDown puts it
    // back to rarity for the next test.
    ShowEquip();
    EXPECT_EQ(Label("Screens/Equip/btnSort/sortModeText"), "By Slot");
    EXPECT_EQ(GearOrder(), bySlot);
    ASSERT_TRUE(Tap("Screens/Equip/btnSort"));
    EXPECT_EQ(GearOrder(), byRarity);
    EXPECT_FALSE(drennvale::PrefsWrapper::HasKey("sortMode")) << "never stored, so a new process starts by rarity";
}

TEST_F(MenuEquipScreenTest, EqualItemsKeepTheProfileOrderAndIdsSortWithoutCaseFirst) {
    // "second" and "first" agree in everything that is sorted on, so only a stable sort is sure to
    // keep them in this order. A plain byte comparison would put "Armor_vest" before "armor_vest",
    // as 'A' is 65 and 'a' is 97; here "capital" has to come last instead.
    PlayerProfile::items = {{EquipType::Armor, 0, 2, "armor_vest", "second", false},
                            {EquipType::Armor, 0, 2, "armor_vest", "first", false},
                            {EquipType::Armor, 0, 2, "Armor_vest", "capital", false},
                            {EquipType::Armor, 0, 3, "armor_vest", "higher", false},
                            {EquipType::Armor, 0, 1, "Armor_plate", "plate", false},
                            {EquipType::Weapon, 0, 0, "weapon_m40", "weapon", false},
                            {EquipType::Armor, 2, 0, "armor_vest", "rare", false}};
    struct Case {
        SortMode mode;
        Ids order;
    };
    // "rare" leads the first row through its rarity of 2, but falls behind the weapon once the
    // slot counts first. It stays ahead of "plate" in both rows, although its id sorts later.
    const Case cases[] = {
        {SortMode::rarity, {"rare", "weapon", "plate", "higher", "second", "first", "capital"}},
        {SortMode::bySlot, {"weapon", "rare", "plate", "higher", "second", "first", "capital"}},
    };
    for (const Case& c : cases) {
        Ids order;
        // SortedItems works on the profile alone, so no menu is loaded for this test.
        for (const auto& item : UIScreenEquip::SortedItems(c.mode)) order.push_back(item.instanceId);
        EXPECT_EQ(order, c.order) << static_cast<int>(c.mode);
    }
}

TEST_F(MenuEquipScreenTest, TheSlotsShowTheLoadoutAndTheStatsItsTotals) {
    SignedIn();
    PlayerProfile::equippedItems[2].clear();           // no helmet
    // An id that matches no owned item has to display like a free slot.
    PlayerProfile::equippedItems[3] = "inst-missing";  // not owned
    LoadMenu();
    ShowEquip();
    const Ids expected = {"inst-w1", "inst-a1", "", "", "inst-t1", "inst-t2"};
    const char* names[] = {"Weapon", "Armor", "Helmet", "BackPack", "Tech1", "Tech2"};
    const char* icons[] = {"icon_bp_weapon",   "icon_bp_armor", "icon_bp_helmet",
                           "icon_bp_backpack", "icon_bp_tech",  "icon_bp_tech"};
    for (int i = 0; i < 6; ++i) {
        const std::string slot = std::string("Screens/Equip/Slots/") + names[i];
        EXPECT_EQ(Held(i), expected[static_cast<std::size_t>(i)]) << names[i];
        // The slot's own icon is a placeholder, so it is active exactly when no item is expected.
        EXPECT_EQ(Find(slot + "/icon")->activeSelf(), expected[static_cast<std::size_t>(i)].empty()) << names[i];
        EXPECT_EQ(Get<engine::Image>(slot + "/icon")->sprite().name, icons[i]);
        EXPECT_EQ(screen->equipSlots[static_cast<std::size_t>(i)]->index, i);
    }
    // The expected totals come from the profile's own functions, so this checks that the labels
    // show them, not how they are calculated.
    EXPECT_EQ(Label("Screens/Equip/Stats/playerStatAttackText"),
              std::to_string(PlayerProfile::GetPlayerDamage(drennvale::WeaponType::None, false)));
    EXPECT_EQ(Label("Screens/Equip/Stats/playerStatHPText"), std::to_string(PlayerProfile::GetPlayerHP()));
    // Guards against the comparison above passing merely because both sides are 0.
    EXPECT_NE(Label("Screens/Equip/Stats/playerStatAttackText"), "0");
}

TEST_F(MenuEquipScreenTest, EquippingASecondWeaponReplacesTheFirstAndCompletesTheInventoryStep) {
    OpenEquip();
    auto* alerts = drennvale::AlertManager::Instance();
    // Forced to false so that the true found after equipping must have been published by the equip
    // itself.
    alerts->alertState[drennvale::AlertType::canUpgrade] = false;
    ASSERT_FALSE(drennvale::MyProfile::FTUEIsDone("meta_inventory"));
    ToggleFromDetails("inst-w2");
    EXPECT_FALSE(drennvale::UIPopupManagerMain::Instance()->IsShowing(drennvale::PopupType::EquipItemDetails));
    EXPECT_EQ(PlayerProfile::equippedItems[0], "inst-w2");
    EXPECT_EQ(Held(0), "inst-w2");
    // inst-w1 was replaced in slot 0, so it must return to the grid instead of vanishing from both
    // places.
    const Ids inventory = InventoryOrder();
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), "inst-w1"), inventory.end()) << "listed again";
    EXPECT_TRUE(screen->equippedUpdated);
    EXPECT_EQ(alerts->GetAlert(drennvale::AlertType::canUpgrade), PlayerProfile::CanUpgrade()) << "published";
    EXPECT_TRUE(alerts->GetAlert(drennvale::AlertType::canUpgrade));
    EXPECT_TRUE(drennvale::MyProfile::FTUEIsDone("meta_inventory"));
    const auto ftue = Sent("ftueCheck");
    // One equip reports the finished step once, under the key checked below.
    ASSERT_EQ(ftue.size(), 1u);
    EXPECT_EQ(ftue[0]["key"], "meta_inventory");
}

TEST_F(MenuEquipScreenTest, ATechItemTakesTheFreeTechSlotsThenTheChooserDecides) {
    SignedIn();
    // The profile starts with both tech slots taken; freeing them lets the test walk through one
    // free slot after another before it reaches the chooser.
    PlayerProfile::equippedItems[4].clear();
    PlayerProfile::equippedItems[5].clear();
    PlayerProfile::items.push_back({EquipType::Tech, 0, 0, "tech_radar", "inst-t3", false});
    LoadMenu();
    ShowEquip();
    ToggleFromDetails("inst-t1");
    EXPECT_EQ(PlayerProfile::equippedItems[4], "inst-t1") << "slot 4 before slot 5";
    EXPECT_TRUE(PlayerProfile::equippedItems[5].empty());
    // Slot 4 now holds inst-t1, so the second tech item goes to slot 5 without a question.
    ToggleFromDetails("inst-t2");
    EXPECT_EQ(PlayerProfile::equippedItems[5], "inst-t2");

    // Both taken: the chooser shows over them, the inventory holds only the item being equipped.
    ToggleFromDetails("inst-t3");
    ASSERT_TRUE(Find("Screens/Equip/SlotSelector")->activeSelf());
    EXPECT_EQ(InventoryOrder(), Ids{"inst-t3"});
    // The chooser's buttons must lie exactly over the real tech slots, otherwise the player would
    // pick a different slot from the one seen.
    EXPECT_EQ(Find("Screens/Equip/SlotSelector/btnSlot1")->transform()->position(),
              Find("Screens/Equip/Slots/Tech1")->transform()->position());
    EXPECT_EQ(Find("Screens/Equip/SlotSelector/btnSlot2")->transform()->position(),
              Find("Screens/Equip/Slots/Tech2")->transform()->position());
    EXPECT_FALSE(Tap("Screens/Equip/btnSort")) << "the chooser covers the screen";
    // The chooser counts from 1, so its second button means index 5.
    ASSERT_TRUE(Tap("Screens/Equip/SlotSelector/btnSlot2"));
    Frames(1);
    EXPECT_EQ(PlayerProfile::equippedItems[4], "inst-t1") << "only the chosen slot changes";
    EXPECT_EQ(PlayerProfile::equippedItems[5], "inst-t3");
    EXPECT_EQ(Held(5), "inst-t3");
    EXPECT_FALSE(Find("Screens/Equip/SlotSelector")->activeSelf());
    const Ids inventory = InventoryOrder();
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), "inst-t2"), inventory.end());

    // Leaving the chooser changes nothing, yet counts as a change.
    screen->equippedUpdated = false;
    // inst-t2 was just displaced from slot 5 and both tech slots are taken, so toggling it opens
    // the chooser again. The mark was cleared beforehand, so finding it set below comes from
    // leaving the chooser.
    ToggleFromDetails("inst-t2");
    ASSERT_TRUE(Find("Screens/Equip/SlotSelector")->activeSelf());
    ASSERT_TRUE(Tap("Screens/Equip/SlotSelector/btnExit"));
    Frames(1);
    EXPECT_FALSE(Find("Screens/Equip/SlotSelector")->activeSelf());
    EXPECT_EQ(PlayerProfile::equippedItems[4], "inst-t1");
    EXPECT_EQ(PlayerProfile::equippedItems[5], "inst-t3");
    // The full inventory is back: 11 items less the 6 equipped ones leaves 5.
    EXPECT_EQ(InventoryOrder().size(), PlayerProfile::items.size() - 6);
    EXPECT_TRUE(screen->equippedUpdated);
    Leave();
    // The edits made above go out together, as a single request on leaving.
    EXPECT_EQ(Sent("equipItems").size(), 1u);
}

TEST_F(MenuEquipScreenTest, UnequippingClearsExactlyOneSlot) {
    OpenEquip();
    ASSERT_TRUE(TapItem("inst-h1"));
    Frames(1);
    EXPECT_EQ(Label("Popups/EquipItemDetails/panel/btnEquip/equipUnequipToggle"), "UNEQUIP");
    ASSERT_TRUE(Tap("Popups/EquipItemDetails/panel/btnEquip"));
    Frames(1);
    // Comparing all six entries shows that the neighbouring slots were not touched or shifted.
    EXPECT_EQ(PlayerProfile::equippedItems, (Ids{"inst-w1", "inst-a1", "", "inst-b1", "inst-t1", "inst-t2"}));
    EXPECT_EQ(Held(2), "");
    EXPECT_TRUE(Find("Screens/Equip/Slots/Helmet/icon")->activeSelf());
    ASSERT_TRUE(TapItem("inst-h1"));
    Frames(1);
    EXPECT_EQ(Label("Popups/EquipItemDetails/panel/btnEquip/equipUnequipToggle"), "EQUIP");
}

TEST_F(MenuEquipScreenTest, LeavingSendsTheChangedLoadoutOnceAndTheAnswerReplacesIt) {
    OpenEquip();
    Leave();
    ShowEquip();
    Leave();
    EXPECT_TRUE(Sent("equipItems").empty()) << "nothing changed, nothing sent";

    ShowEquip();
    ToggleFromDetails("inst-h1");  // unequip the helmet
    // The answer swaps the two tech items compared with what is sent, so a loadout with inst-t2 in
    // slot 4 can only have come from the server.
    backend->QueueCloudScriptResult(
        {{"equippedItems", Loadout({"inst-w1", "inst-a1", "", "inst-b1", "inst-t2", "inst-t1"})}});
    Leave();
    Frames(2);
    const auto sent = Sent("equipItems");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["equippedItems"], Loadout({"inst-w1", "inst-a1", "null", "inst-b1", "inst-t1", "inst-t2"}));
    // What the backend adds to its cloud-function calls is removed from a copy; the loadout must
    // be the one parameter left.
    engine::Json own = sent[0];
    for (const char* common : {"sessionTicket", "version", "analytics"}) own.erase(common);
    EXPECT_EQ(own.size(), 1u) << own.dump();
    EXPECT_EQ(PlayerProfile::equippedItems, (Ids{"inst-w1", "inst-a1", "", "inst-b1", "inst-t2", "inst-t1"}));
    ShowEquip();
    EXPECT_EQ(Held(4), "inst-t2") << "the screen shows the server's loadout";
    Leave();
    // Taking over the server's loadout does not count as an edit, so this second leave sends
    // nothing.
    EXPECT_EQ(Sent("equipItems").size(), 1u);
}

TEST_F(MenuEquipScreenTest, AFailedSaveIsSentAgainOnTheNextLeave) {
    struct Case {
        const char* name;
        void (*script)(platform::FakeBackendService&);
        bool reachesTheServer;
    };
    // The error answer carries a loadout of "x" entries on purpose: it must be ignored because of
    // the error, even though it has six slots. The exception is thrown before the request is
    // recorded, hence the false in its row.
    const Case cases[] = {
        {"an error answer",
         [](platform::FakeBackendService& b) {
             b.QueueCloudScriptResult(
                 {{"error", "refused"}, {"equippedItems", Loadout({"x", "x", "x", "x", "x", "x"})}});
         },
         true},
        {"a backend error", [](platform::FakeBackendService& b) { b.executeCloudScript.QueueError(1000); }, true},
        {"an exception", [](platform::FakeBackendService& b) { b.throwOnNextCall = "client down"; }, false},
    };
    OpenEquip();
    std::size_t sends = 0;
    // The requests add up to 1 and 2 for the first case, 3 and 4 for the second, then 4 and 5 for
    // the third, whose first attempt is not recorded.
    for (const Case& c : cases) {
        ToggleFromDetails("inst-h1");  // helmet off, then on again, then off...
        const Ids edited = PlayerProfile::equippedItems;
        c.script(*backend);
        Leave();
        Frames(2);
        if (c.reachesTheServer) ++sends;
        ASSERT_EQ(Sent("equipItems").size(), sends) << c.name;
        EXPECT_EQ(PlayerProfile::equippedItems, edited) << c.name << ": the local loadout stays";
        // The mark has to survive the failure, as it is what makes the next leave send again
        // without a new edit.
        EXPECT_TRUE(screen->equippedUpdated) << c.name;
        ShowEquip();
        Leave();
        Frames(2);
        EXPECT_EQ(Sent("equipItems").size(), ++sends) << c.name << ": sent again";
        ShowEquip();
    }
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(MenuEquipScreenTest, AnAnswerToAnOlderEditOrWithoutSixSlotsLeavesTheLoadout) {
    OpenEquip();
    ToggleFromDetails("inst-h1");
    // This answer matches the first edit, with only the helmet removed. Applied after the second
    // edit it would put inst-a1 back into slot 1.
    backend->QueueCloudScriptResult(
        {{"equippedItems", Loadout({"inst-w1", "inst-a1", "", "inst-b1", "inst-t1", "inst-t2"})}});
    // Keeps the first save pending, so that the player can edit again before its answer comes in.
    backend->HoldAnswers(true);
    Leave();
    ShowEquip();
    ToggleFromDetails("inst-a1");  // a newer edit while the first save is on its way
    const Ids newer = PlayerProfile::equippedItems;
    EXPECT_EQ(ReleaseAnswers(), 1);
    EXPECT_EQ(PlayerProfile::equippedItems, newer);
    // Still set, because the newer edit has not been saved yet; the leave further down depends on
    // it.
    EXPECT_TRUE(screen->equippedUpdated);
    backend->HoldAnswers(false);

    // Two entries cannot fill six slots, so the answer is rejected as a whole rather than applied
    // to the first two.
    backend->QueueCloudScriptResult({{"equippedItems", Loadout({"inst-w1", "inst-a1"})}});
    Leave();
    Frames(2);
    EXPECT_EQ(Sent("equipItems").size(), 2u);
    EXPECT_EQ(PlayerProfile::equippedItems, newer);
    EXPECT_TRUE(log.ContainsError("without six slots"));
}

TEST_F(MenuEquipScreenTest, LeavingClearsEveryNewMark) {
    SignedIn();
    LoadMenu();
    for (auto& item : PlayerProfile::items) item.isNew = true;
    ShowEquip();
    // Publishing recalculates the alert from the profile, so it is on before the screen is left
    // and its going out can be observed.
    drennvale::AlertManager::Instance()->Publish(drennvale::AlertType::hasNewItem);
    EXPECT_TRUE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasNewItem));
    Leave();
    for (const auto& item : PlayerProfile::items) EXPECT_FALSE(item.isNew) << item.instanceId;
    EXPECT_FALSE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasNewItem));
}

TEST_F(MenuEquipScreenTest, TheCallToActionMarkerComesWithTheFirstItem) {
    SignedIn("profile_new.json");
    LoadMenu();
    // Opened through the screen manager instead of the bar button that ShowEquip taps, so the
    // fixture's screen pointer has to be set by hand.
    drennvale::UIScreenManager::Instance()->ShowScreen(drennvale::ScreenType::Equip);
    Frames(1);
    screen = UIScreenEquip::Instance();
    EXPECT_TRUE(screen->gearItems.empty());
    EXPECT_FALSE(screen->ctaAdded);
    PlayerProfile::items.push_back({EquipType::Weapon, 0, 0, "weapon_pistol", "inst-first", true});
    PlayerProfile::items.push_back({EquipType::Armor, 1, 0, "armor_vest", "inst-second", true});
    // Items pushed into the profile do not appear by themselves; Reload rebuilds the buttons from
    // it.
    screen->Reload();
    ASSERT_TRUE(screen->ctaAdded);
    auto* marker = screen->gearItems.front()->GetComponentInChildren<drennvale::UITutorialCTA>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->type, drennvale::CTAType::inventory);
    EXPECT_TRUE(marker->container->activeSelf()) << "nothing equipped yet";
    // The armour has rarity 1 and the pistol rarity 0, so the later item sorts first and gets the
    // marker.
    EXPECT_EQ(screen->gearItems.front()->item.instanceId, "inst-second") << "on whichever item sorts first";
    // Building the list a second time must not add another marker, which ctaAdded being set
    // already stands for.
    screen->Reload();
    EXPECT_EQ(screen->gearItems[1]->GetComponentInChildren<drennvale::UITutorialCTA>(), nullptr) << "only one";
}

}  // namespace
}  // namespace content
