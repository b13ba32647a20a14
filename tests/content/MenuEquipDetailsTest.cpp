/*
 * Drives the item details popup of the equipment screen with taps against a fake backend, and
 * checks its texts, its upgrade button and what an upgrade does to the profile. Tests that need
 * other numbers edit the static PlayerProfile after signing in and before loading the menu, so the
 * screen is built from the edited state. Upgrade answers are queued on the backend before the tap
 * that sends the request, and frames are then run to let the answer arrive. Stored levels count
 * from 0 and shown ones from 1: a stored 3 reads "Lv. 4".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/GameItemData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/ui/PopupType.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupEquipItemDetails.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "tests/content/MenuEquipSupport.h"

namespace content {
namespace {

using drennvale::EquipType;
using drennvale::PlayerProfile;
using drennvale::PopupType;

// Ends in a slash, so a widget's path below the panel can be appended directly.
constexpr const char* kPopup = "Popups/EquipItemDetails/panel/";

class MenuEquipDetailsTest : public EquipFixture {
protected:
    std::string Text(const std::string& field) { return Get<engine::Text>(kPopup + field)->text(); }
    // One operand has to be a std::string here, since two C strings cannot be joined with +.
    engine::Button* UpgradeButton() { return Get<engine::Button>(std::string(kPopup) + "btnUpgrade"); }
    bool Showing(PopupType type) const { return drennvale::UIPopupManagerMain::Instance()->IsShowing(type); }
    static bool Waiting() { return drennvale::UINetworkWait::Instance()->shown(); }
    // The reference points into the static items vector, so it must not be kept across anything
    // that adds, removes or replaces items.
    static const PlayerProfile::PlayerItem& Owned(const std::string& instanceId) {
        for (const auto& item : PlayerProfile::items)
            if (item.instanceId == instanceId) return item;
        ADD_FAILURE() << "not owned: " << instanceId;
        // ADD_FAILURE only records the failure, so a value is still needed here; front() requires
        // that the profile owns at least one item.
        return PlayerProfile::items.front();
    }
    // Taps the item and lets the popup open.
    void Open(const std::string& instanceId) {
        // A failed ASSERT leaves only this helper, not the test that called it. The test runs on
        // and its later checks then fail too, so the first failure in the output is the one to
        // read.
        ASSERT_TRUE(TapItem(instanceId)) << instanceId;
        Frames(1);
        ASSERT_TRUE(Showing(PopupType::EquipItemDetails));
    }
    void Close() {
        ASSERT_TRUE(Tap(std::string(kPopup) + "btnClose"));
        Frames(2);
    }
    // The parameters of the "upgradeItem" requests, without what every cloud-function call carries.
    std::vector<engine::Json> UpgradeRequests() const {
        std::vector<engine::Json> own;
        // Taken by value because the shared parameters are erased from the element, which is then
        // moved into the result.
        for (engine::Json sent : Sent("upgradeItem")) {
            for (const char* common : {"sessionTicket", "version", "analytics"}) sent.erase(common);
            own.push_back(std::move(sent));
        }
        return own;
    }
    // A successful answer raising the armour plate to level 5 for 4 armour blueprints and 500 SC, with
    // 10 HC granted.
    static engine::Json PlateUpgraded() {
        // The level is the stored one, so 4 is shown as "Lv. 5". The currencies are new balances,
        // not differences: 38750 - 500 = 38250 and 2450 + 10 = 2460. The armour count works the
        // same way, 14 - 4 = 10. The tech count is above 4294967295, so it survives only where
        // blueprints are held in more than 32 bits.
        return {{"success", true},
                {"instanceId", "inst-a1"},
                {"itemId", "armor_plate"},
                {"itemClass", "armor"},
                {"rarity", 0},
                {"level", 4},
                {"blueprints", {{"armor", 10}, {"weapon", 9}, {"helmet", 3}, {"backpack", 0}, {"tech", 6000000000}}},
                {"virtualCurrency", {{"SC", 38250}, {"HC", 2460}}}};
    }
};

TEST_F(MenuEquipDetailsTest, SetupShowsEachKindOfItemWithItsStatGainAndCosts) {
    SignedIn();
    // A skill stored as -1 yields a value of 0, asserted below, so the rifle's expected attack
    // carries no bonus.
    PlayerProfile::skills[static_cast<std::size_t>(drennvale::SkillType::Berserker)] = -1;
    PlayerProfile::items.push_back({EquipType::Armor, 0, 0, "armor_blast", "inst-blast", false});
    PlayerProfile::items.push_back({EquipType::Armor, 0, 0, "armor_kevlar", "inst-kevlar", false});
    PlayerProfile::blueprints.helmet = 2;    // the helmet's next level costs 3
    PlayerProfile::blueprints.backpack = 6;  // exactly the backpack's next price
    LoadMenu();
    ShowEquip();
    ASSERT_EQ(PlayerProfile::GetSkillValue(drennvale::SkillType::Berserker), 0);
    struct Case {
        const char* instanceId;
        const char* stats;
        const char* level;
        const char* rarity;
        const char* blueprints;
        const char* softCurrency;
        bool interactable;
    };
    // The level limits fit (rarity + 1) * 10: COMMON is rarity 0 and ends at 10, GREAT is rarity 1
    // and ends at 20. The gains 3.119999 and 0.6500001 are compared digit for digit, so reordering
    // the floating-point arithmetic or changing the number format can break these rows. The
    // helmet's text keeps a trailing space where the gain would follow.
    const Case cases[] = {
        {"inst-w1", "Attack + 44 (<color=yellow>+ 3.119999</color>)", "Lv. 5/20", "GREAT",
         "Weapon Blueprints\n<color=yellow>9/5</color>", "x700", true},
        // The catalog gives the plate 12 per level.
        {"inst-a1", "Max HP + 136 (<color=yellow>+ 12</color>)\nDamage resistance +10%", "Lv. 4/10", "COMMON",
         "Armor Blueprints\n<color=yellow>14/4</color>", "x500", true},
        {"inst-blast", "Max HP + 90 (<color=yellow>+ 9</color>)\nExplosion resistance +30%", "Lv. 1/10", "COMMON",
         "Armor Blueprints\n<color=yellow>14/1</color>", "x100", true},
        {"inst-kevlar", "Max HP + 90 (<color=yellow>+ 9</color>)\nProjectile resistance +20%", "Lv. 1/10", "COMMON",
         "Armor Blueprints\n<color=yellow>14/1</color>", "x100", true},
        {"inst-a2", "Max HP + 132 (<color=yellow>+ 12</color>)", "Lv. 2/10", "COMMON",
         "Armor Blueprints\n<color=yellow>14/2</color>", "x200", true},
        // Enough soft currency, too few blueprints: no gain, the button shown but not interactable.
        {"inst-h1", "Max HP + 94 ", "Lv. 3/20", "GREAT", "Helmet Blueprints\n<color=yellow>2/3</color>", "x350", false},
        {"inst-b1", "Magazine capacity + 13% (<color=yellow>+ 0.5%</color>)", "Lv. 6/10", "COMMON",
         "BackPack Blueprints\n<color=yellow>6/6</color>", "x950", true},
        {"inst-t1", "Damage to air units + 6 (<color=yellow>+ 0.5</color>)", "Lv. 3/10", "COMMON",
         "Tech Blueprints\n<color=yellow>6000000000/3</color>", "x350", true},
        {"inst-t2", "Damage to melee units + 7 (<color=yellow>+ 0.6500001</color>)", "Lv. 1/20", "GREAT",
         "Tech Blueprints\n<color=yellow>6000000000/1</color>", "x100", true},
    };
    // The cases go through the same popup one after another, so a text that is not refreshed on
    // opening shows up as the previous item's value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instanceId);
        Open(c.instanceId);
        EXPECT_EQ(Text("itemStats"), c.stats);
        EXPECT_EQ(Text("itemLvl"), c.level);
        EXPECT_EQ(Text("itemRarity"), c.rarity);
        EXPECT_EQ(Text("upgradeBPPrice"), c.blueprints);
        EXPECT_EQ(Text("btnUpgrade/upgradeSCPrice"), c.softCurrency);
        EXPECT_TRUE(UpgradeButton()->gameObject()->activeSelf());
        // Checked apart from activeSelf, because a missing price hides the button while an
        // unaffordable blueprint price only disables it. The edited profile covers both sides of
        // the limit: 2 of 3 helmet blueprints disables it, 6 of 6 backpack blueprints does not.
        EXPECT_EQ(UpgradeButton()->interactable(), c.interactable);
        Close();
    }
    Open("inst-w1");
    EXPECT_EQ(Text("itemName"), "ASSAULT RIFLE");
    EXPECT_EQ(Get<engine::Image>(std::string(kPopup) + "rarityFrame/itemIcon")->sprite().name, "icon_weapon_ak47");
    EXPECT_EQ(Get<engine::Image>(std::string(kPopup) + "bpIcon")->sprite().name, "icon_bp_weapon");
    // Index 1 is the rifle's rarity, the one shown as GREAT.
    const engine::Color great = drennvale::AssetManager::Instance()->colors->rarityColors[1];
    EXPECT_EQ(Get<engine::Image>(std::string(kPopup) + "rarityFrame")->color(), great) << "alpha included";
}

TEST_F(MenuEquipDetailsTest, TheBerserkerSkillRaisesTheStatAndItsGain) {
    SignedIn();
    PlayerProfile::skills[static_cast<std::size_t>(drennvale::SkillType::Berserker)] = 3;
    LoadMenu();
    ShowEquip();
    // Pins the skill's worth at 20 percent, on which the expected numbers below rest.
    ASSERT_EQ(PlayerProfile::GetSkillValue(drennvale::SkillType::Berserker), 20);
    // The pistol at level 1 of 10, as a weapon of base 100 and 10 per level.
    const auto pistol = drennvale::AssetManager::Instance()->GetItem<drennvale::GameItemData>("weapon_pistol");
    // The item data is changed through a pointer the asset manager hands out, so the change would
    // outlast this test. The copy is written back on the last line, which is reached even when
    // Open fails, as its ASSERT returns only from Open.
    const auto shipped = *pistol;
    pistol->stat_base[0] = 100;
    pistol->stat_per_level[0] = 10;
    Open("inst-w2");
    // Both numbers are raised by a fifth: 100 * 1.2 = 120 for the stat and 10 * 1.2 = 12 for the
    // gain.
    EXPECT_EQ(Text("itemStats"), "Attack + 120 (<color=yellow>+ 12</color>)");
    *pistol = shipped;
}

// Two different reasons lead to the same display: the vest stands at its rarity's limit, while the
// legendary item is at 26 of 60 and merely has no price for the next level.
TEST_F(MenuEquipDetailsTest, AnItemThatCannotRiseFurtherShowsNoGainNoPriceAndNoButton) {
    SignedIn();
    PlayerProfile::skills[static_cast<std::size_t>(drennvale::SkillType::Berserker)] = -1;
    for (auto& item : PlayerProfile::items)
        if (item.instanceId == "inst-a2") item.level = 9;  // the last level of a common item
    // A legendary item past the last level the upgrade prices go to.
    PlayerProfile::items.push_back({EquipType::Armor, 5, 25, "armor_vest", "inst-past", false});
    LoadMenu();
    ShowEquip();
    struct Case {
        const char* instanceId;
        const char* stats;
        const char* level;
    };
    // The vest gains 12 per level: it shows 132 at stored level 1, so 132 + 8 * 12 = 228 at stored
    // level 9.
    const Case cases[] = {{"inst-a2", "Max HP + 228 ", "Lv. 10/10"}, {"inst-past", "Max HP + 1560 ", "Lv. 26/60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instanceId);
        // The plate is opened first to put a known "x500" into the shared price label. Only then
        // does finding "x500" under the next item prove that the label was not written.
        Open("inst-a1");
        ASSERT_EQ(Text("btnUpgrade/upgradeSCPrice"), "x500");
        Close();
        Open(c.instanceId);
        EXPECT_EQ(Text("itemStats"), c.stats);
        EXPECT_EQ(Text("itemLvl"), c.level);
        EXPECT_EQ(Text("upgradeBPPrice"), "Armor Blueprints\n<color=yellow>14/-</color>");
        EXPECT_FALSE(UpgradeButton()->gameObject()->activeSelf());
        EXPECT_EQ(Text("btnUpgrade/upgradeSCPrice"), "x500") << "the soft-currency price is left as it was";
        Close();
    }
}

TEST_F(MenuEquipDetailsTest, AnUpgradeSendsTheInstanceBehindTheOverlayAndAppliesTheAnswer) {
    OpenEquip();
    Open("inst-a1");
    backend->QueueCloudScriptResult(PlateUpgraded());
    // Holding the answer keeps the request pending, which gives the test time to look at the
    // overlay.
    backend->HoldAnswers(true);
    const int clicks = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap(std::string(kPopup) + "btnUpgrade"));
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    Frames(1);
    EXPECT_TRUE(Waiting()) << "the overlay is on while the answer is awaited";
    // Tap returns false when something else takes the touch, here the overlay.
    EXPECT_FALSE(Tap(std::string(kPopup) + "btnEquip")) << "and takes the taps";
    // Comparing the whole list also proves that exactly one request went out and that it carries
    // nothing but the instance id.
    ASSERT_EQ(UpgradeRequests(), (std::vector<engine::Json>{{{"instanceId", "inst-a1"}}}));

    EXPECT_EQ(ReleaseAnswers(), 1);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Owned("inst-a1").level, 4);
    EXPECT_EQ(PlayerProfile::blueprints.armor, 10);
    EXPECT_EQ(PlayerProfile::sc, 38250);
    EXPECT_EQ(PlayerProfile::hc, 2460);
    // The popup shows the new level at once, the screen behind it is rebuilt.
    EXPECT_EQ(Text("itemLvl"), "Lv. 5/10");
    // 10 blueprints are left of 14, and the next step from shown level 5 costs 5 of them and 700
    // SC.
    EXPECT_EQ(Text("upgradeBPPrice"), "Armor Blueprints\n<color=yellow>10/5</color>");
    EXPECT_EQ(Text("btnUpgrade/upgradeSCPrice"), "x700");
    EXPECT_EQ(Button("inst-a1")->itemLvlText->text(), "Lv.5");
    EXPECT_EQ(Get<engine::Text>("Screens/Equip/Blueprints/armor/itemAmount")->text(), "x10");
    // The loss shows at once; the gain's icons fly once the popup is closed, then it counts up.
    EXPECT_EQ(Get<engine::Text>("TopBar/SC/btnText")->text(), "38,250");
    // The profile already holds 2460 at this point; only the label lags behind until the popup is
    // closed.
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "2,450");
    Close();
    Seconds(4);  // drift, flight and count-up
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "2,460");
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// The popup stays open through all three cases, so each failure must leave it and the profile fit
// for the next attempt.
TEST_F(MenuEquipDetailsTest, ARefusedOrFailedUpgradeChangesNothingAndLiftsTheOverlay) {
    struct Case {
        const char* name;
        void (*script)(platform::FakeBackendService&);
    };
    const Case cases[] = {
        {"a refusal",
         [](platform::FakeBackendService& b) {
             b.QueueCloudScriptResult({{"success", false}, {"error", "no"}});
         }},
        {"a backend error", [](platform::FakeBackendService& b) { b.executeCloudScript.QueueError(1000); }},
        {"an exception", [](platform::FakeBackendService& b) { b.throwOnNextCall = "client down"; }},
    };
    OpenEquip();
    Open("inst-a1");
    const auto blueprints = PlayerProfile::blueprints;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(*backend);
        ASSERT_TRUE(Tap(std::string(kPopup) + "btnUpgrade"));
        Frames(2);
        // An overlay left on would also take the next case's tap on the upgrade button.
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(Owned("inst-a1").level, 3);
        EXPECT_EQ(PlayerProfile::blueprints.armor, blueprints.armor);
        EXPECT_EQ(PlayerProfile::sc, 38750);
        EXPECT_EQ(PlayerProfile::hc, 2450);
        EXPECT_EQ(Text("itemLvl"), "Lv. 4/10");
        EXPECT_TRUE(Showing(PopupType::EquipItemDetails));
    }
}

// The parts of an answer are applied independently: the level still rises, while an absent section
// leaves its old values and logs an error instead of zeroing them.
TEST_F(MenuEquipDetailsTest, AnAnswerWithoutCurrenciesOrBlueprintsKeepsThem) {
    OpenEquip();
    Open("inst-a1");
    engine::Json answer = PlateUpgraded();
    answer.erase("blueprints");
    answer.erase("virtualCurrency");
    backend->QueueCloudScriptResult(answer);
    ASSERT_TRUE(Tap(std::string(kPopup) + "btnUpgrade"));
    Frames(2);
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Owned("inst-a1").level, 4);
    EXPECT_EQ(PlayerProfile::blueprints.armor, 14);
    EXPECT_EQ(PlayerProfile::sc, 38750);
    EXPECT_EQ(PlayerProfile::hc, 2450);
    EXPECT_TRUE(log.ContainsError("without blueprints"));
    EXPECT_TRUE(log.ContainsError("without currencies"));
}

TEST_F(MenuEquipDetailsTest, TooLittleSoftCurrencyOffersTheConversionAndItsRetryRunsTheWholeClick) {
    SignedIn();
    PlayerProfile::sc = 300;  // the plate's next level costs 500
    LoadMenu();
    ShowEquip();
    Open("inst-a1");
    ASSERT_TRUE(Tap(std::string(kPopup) + "btnUpgrade"));
    Frames(1);
    ASSERT_TRUE(Showing(PopupType::InsufficientSC));
    auto* insufficient = Get<drennvale::UIPopupInsufficientSC>("Popups/InsufficientSC");
    // The shortfall, not the price: 500 - 300 = 200.
    EXPECT_EQ(insufficient->missingAmount, 200);
    // The expected text goes through the same conversion as the popup, so this pins the amount and
    // its formatting but not the exchange rate.
    EXPECT_EQ(Get<engine::Text>("Popups/InsufficientSC/panel/hcPrice")->text(),
              "x" + drennvale::Utils::Utils::GetFormattedNumber(
                        static_cast<std::int32_t>(drennvale::Catalog::ConvertSCtoHC(200))));
    EXPECT_TRUE(UpgradeRequests().empty());
    EXPECT_FALSE(Waiting());
    // Asserted because the test calls it directly below, standing in for a finished conversion;
    // calling an empty callback would throw.
    ASSERT_TRUE(insufficient->callback);

    // Still short: the retry tests the currency again and asks again.
    insufficient->gameObject()->SetActive(false);
    // The popup was hidden first, so finding it shown again below can only come from the retry.
    // The new shortfall is 500 - 450 = 50.
    PlayerProfile::sc = 450;
    insufficient->callback();
    Frames(1);
    EXPECT_TRUE(Showing(PopupType::InsufficientSC));
    EXPECT_EQ(insufficient->missingAmount, 50);
    EXPECT_TRUE(UpgradeRequests().empty());

    // After the conversion the retry upgrades.
    insufficient->gameObject()->SetActive(false);
    PlayerProfile::sc = 800;
    // The answer carries fixed balances that have nothing to do with the 800 SC set above, so only
    // the request and the level are checked afterwards.
    backend->QueueCloudScriptResult(PlateUpgraded());
    insufficient->callback();
    Frames(2);
    EXPECT_EQ(UpgradeRequests().size(), 1u);
    EXPECT_EQ(Owned("inst-a1").level, 4);
}

// The popup has to remember the item it was opened for. If it read the item from the button that
// opened it, the toggle would equip whichever vest the re-sort moved into that button.
TEST_F(MenuEquipDetailsTest, TheEquipToggleActsOnTheShownItemAfterAnUpgradeReSortedTheInventory) {
    OpenEquip();
    // The vests sort by level: a4 (3), a2 (2), a3 (1). Raising a2 to level 4 puts it first.
    Open("inst-a2");
    // Fetched before the upgrade, while this button still shows inst-a2.
    drennvale::UIEquipGearButton* opener = screen->SelectedEquipItem();
    ASSERT_NE(opener, nullptr);
    engine::Json answer = PlateUpgraded();
    answer["instanceId"] = "inst-a2";
    answer["itemId"] = "armor_vest";
    // Stored level 3 is shown as 4, which lifts inst-a2 above inst-a4 with its shown level of 3.
    answer["level"] = 3;
    backend->QueueCloudScriptResult(answer);
    ASSERT_TRUE(Tap(std::string(kPopup) + "btnUpgrade"));
    Frames(2);
    ASSERT_EQ(Owned("inst-a2").level, 3);
    // A precondition of the test: without a changed button the checks below would pass even if the
    // popup used the button's item.
    ASSERT_NE(opener->item.instanceId, "inst-a2") << "the opening button now shows another vest";
    ASSERT_TRUE(Tap(std::string(kPopup) + "btnEquip"));
    Frames(1);
    // Index 1 is the armour slot, so inst-a2 takes the place of the plate.
    EXPECT_EQ(PlayerProfile::equippedItems[1], "inst-a2");
    EXPECT_EQ(Held(1), "inst-a2");
    EXPECT_FALSE(Showing(PopupType::EquipItemDetails));
}

}  // namespace
}  // namespace content
