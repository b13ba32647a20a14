// The fusion screen and its reward popup, driven through taps on the shipped menu with the scripted backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/MenuTaps.h"
#include "engine/data/Json.h"
#include "engine/input/InputScript.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/popups/UIPopupFusionReward.h"
#include "game/ui/screens/UIScreenFuse.h"
#include "tests/content/MenuSupport.h"

namespace content {
namespace {

using drennvale::EquipType;
using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::ScreenType;
using drennvale::UIEquipGearButton;
using drennvale::UIPopupFusionReward;
using drennvale::UIScreenFuse;

constexpr const char* kReward = "Popups/FusionReward";

// The mid-game profile (three alike "armor_vest" of rarity 0: inst-a2..a4; "weapon_ak47" of rarity 1,
// inst-w1, equipped) with three more of that weapon (four alike), one vest of another rarity and one
// item of the highest rarity.
void AddFusionItems() {
    auto add = [](EquipType type, int rarity, int level, const char* id, const char* instanceId) {
        PlayerProfile::items.push_back({type, rarity, level, id, instanceId, false});
    };
    add(EquipType::Weapon, 1, 0, "weapon_ak47", "inst-w3");
    add(EquipType::Weapon, 1, 2, "weapon_ak47", "inst-w4");
    add(EquipType::Weapon, 1, 1, "weapon_ak47", "inst-w5");
    add(EquipType::Armor, 1, 0, "armor_vest", "inst-a5");
    add(EquipType::Weapon, 5, 0, "weapon_m40", "inst-w6");
}

class FuseFixture : public MenuFixture {
protected:
    // Signed in, the menu loaded, then the fusion screen reached through the equipment screen's button.
    void OpenFuse() {
        SignedIn();
        AddFusionItems();
        LoadMenu();
        ASSERT_TRUE(Tap("BottomBar/Equip"));
        Frames(2);
        ASSERT_TRUE(Tap("Screens/Equip/btnFuse"));
        Frames(2);
        screen = UIScreenFuse::Instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Fuse);
    }

    UIEquipGearButton* Candidate(const std::string& instanceId) const {
        for (const auto& listed : screen->gearItems)
            if (UIEquipGearButton* button = listed.get();
                button && button->gameObject()->activeSelf() && button->item.instanceId == instanceId)
                return button;
        return nullptr;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        for (const auto& listed : screen->gearItems)
            if (UIEquipGearButton* button = listed.get(); button && button->gameObject()->activeSelf())
                ids.push_back(button->item.instanceId);
        return ids;
    }
    // Taps a candidate by instance id, or a slot's own button with "slot:N".
    bool TapItem(const std::string& what) {
        if (what.rfind("slot:", 0) == 0) return Tap("Screens/Fuse/Slots/Slot" + what.substr(5) + "/gear");
        UIEquipGearButton* button = Candidate(what);
        EXPECT_NE(button, nullptr) << "no candidate shows " << what;
        return button && TapObject(button->gameObject());
    }
    std::vector<std::string> Slots() const {
        std::vector<std::string> held;
        for (const auto& slot : screen->equipSlots) held.push_back(slot->equipped() ? slot->item().instanceId : "");
        return held;
    }
    bool FuseShown() const { return Find("Screens/Fuse/btnFuse")->activeSelf(); }
    bool Showing(PopupType type) const { return drennvale::UIPopupManagerMain::Instance()->IsShowing(type); }
    UIPopupFusionReward* Reward() const { return Get<UIPopupFusionReward>(kReward); }
    std::string TextAt(const std::string& path) const { return Get<engine::Text>(path)->text(); }
    bool Marked(const std::string& instanceId, const char* marker) const {
        UIEquipGearButton* button = Candidate(instanceId);
        EXPECT_NE(button, nullptr) << instanceId;
        return button && button->transform()->Find(marker)->gameObject()->activeSelf();
    }
    void FillWith(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) ASSERT_TRUE(TapItem(id)) << id;
    }

    UIScreenFuse* screen = nullptr;
};

// --- taking items in and out ---

struct TapCase {
    const char* name;
    std::vector<std::string> taps;
    std::vector<std::string> slots;
    bool fuseShown;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class FuseTapTest : public FuseFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FuseTapTest, TheSlotsAndTheFuseButtonFollowTheTaps) {
    const TapCase& c = GetParam();
    OpenFuse();
    for (const std::string& tap : c.taps) TapItem(tap);
    EXPECT_EQ(Slots(), c.slots);
    EXPECT_EQ(FuseShown(), c.fuseShown);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuseTapTest,
    ::testing::Values(
        TapCase{"TwoAlikeShowNoFuseButton", {"inst-a2", "inst-a3"}, {"inst-a2", "inst-a3", ""}, false},
        TapCase{"ThreeAlikeShowIt", {"inst-a2", "inst-a3", "inst-a4"}, {"inst-a2", "inst-a3", "inst-a4"}, true},
        TapCase{"TheFirstItemInTheListEmptiesAll", {"inst-a2", "inst-a3", "inst-a4", "inst-a2"}, {"", "", ""}, false},
        TapCase{"TheFirstSlotEmptiesAll", {"inst-a2", "inst-a3", "inst-a4", "slot:0"}, {"", "", ""}, false},
        TapCase{"TheSecondEmptiesOnlyItself",
                {"inst-a2", "inst-a3", "inst-a4", "inst-a3"},
                {"inst-a2", "", "inst-a4"},
                false},
        TapCase{"TheThirdSlotEmptiesOnlyItself",
                {"inst-a2", "inst-a3", "inst-a4", "slot:2"},
                {"inst-a2", "inst-a3", ""},
                false},
        TapCase{"AnEmptiedSlotIsFilledFirst",
                {"inst-a2", "inst-a3", "slot:1", "inst-a4"},
                {"inst-a2", "inst-a4", ""},
                false},
        TapCase{"UnlikeItemsAreIgnored", {"inst-a2", "inst-a5", "inst-w2", "inst-a1"}, {"inst-a2", "", ""}, false},
        TapCase{"AFourthAlikeChangesNoSlot",
                {"inst-w1", "inst-w3", "inst-w4", "inst-w5"},
                {"inst-w1", "inst-w3", "inst-w4"},
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuseFixture, TheListLeavesOutTheHighestRarityAndSortsByKindIdRarityAndLevel) {
    OpenFuse();
    // Weapons first (ak47 of rarity 1 by level, then the pistol), then armour, ... the rarity-5 m40 is absent.
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"inst-w1", "inst-w4", "inst-w5", "inst-w3", "inst-w2", "inst-a1", "inst-a5",
                                        "inst-a4", "inst-a2", "inst-a3", "inst-h1", "inst-b1", "inst-t2", "inst-t1"}));
    EXPECT_EQ(Candidate("inst-w6"), nullptr);
    EXPECT_FALSE(FuseShown());
}

TEST_F(FuseFixture, TheAlertMarksThreeOrMoreAlikeAndNotAcrossRarities) {
    OpenFuse();
    for (const char* id : {"inst-a2", "inst-a3", "inst-a4", "inst-w1", "inst-w3", "inst-w4", "inst-w5"})
        EXPECT_TRUE(Marked(id, "alert")) << id;
    for (const char* id : {"inst-a5", "inst-a1", "inst-w2", "inst-h1"}) EXPECT_FALSE(Marked(id, "alert")) << id;
}

TEST_F(FuseFixture, TheFirstSlotLocksTheUnlikeAndMarksTheChosen) {
    OpenFuse();
    for (const std::string& id : Listed()) EXPECT_FALSE(Marked(id, "locked")) << id;
    FillWith({"inst-a3", "inst-a4"});
    for (const std::string& id : Listed()) {
        const bool alike = id == "inst-a2" || id == "inst-a3" || id == "inst-a4";
        EXPECT_EQ(Marked(id, "locked"), !alike) << id;
        EXPECT_EQ(Marked(id, "selected"), id == "inst-a3" || id == "inst-a4") << id;
    }
    // A tap on a locked candidate changes nothing, marks included.
    ASSERT_TRUE(TapItem("inst-a5"));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"inst-a3", "inst-a4", ""}));
    EXPECT_TRUE(Marked("inst-a5", "locked"));
    EXPECT_FALSE(Marked("inst-a5", "selected"));
}

TEST_F(FuseFixture, ShowingTheScreenAgainStartsEmpty) {
    OpenFuse();
    FillWith({"inst-a2", "inst-a3", "inst-a4"});
    const int generic = Played("UIButtonGeneric");
    ASSERT_TRUE(Tap("Screens/Fuse/btnBack"));
    EXPECT_EQ(Played("UIButtonGeneric"), generic + 1);
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Equip);
    ASSERT_TRUE(Tap("Screens/Equip/btnFuse"));
    Frames(1);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(FuseShown());
    for (const std::string& id : Listed()) EXPECT_FALSE(Marked(id, "selected")) << id;
}

TEST_F(FuseFixture, TheBackKeyReturnsToTheEquipmentScreenSilentlyWithoutTheQuitOffer) {
    OpenFuse();
    const int generic = Played("UIButtonGeneric");
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Equip);
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));
    EXPECT_EQ(Played("UIButtonGeneric"), generic);
}

// --- fusing ---

constexpr const char* kFused = R"({
    "success": true, "instanceId": "inst-w3", "itemId": "weapon_ak47", "itemClass": "weapon", "rarity": 2,
    "level": 0, "revokedId": ["inst-w1", "inst-w4"], "virtualCurrency": {"SC": 30000, "HC": 2000},
    "blueprints": {"weapon": 1, "armor": 2, "helmet": 3, "backpack": 4, "tech": 5}})";

class FusingTest : public FuseFixture {
protected:
    // The equipped ak47 goes in second; the fuse button is tapped with the answer held.
    void StartFusion(const std::string& answer) {
        OpenFuse();
        FillWith({"inst-w3", "inst-w1", "inst-w4"});
        ASSERT_TRUE(FuseShown());
        backend->HoldAnswers(true);
        backend->QueueCloudScriptResult(engine::Json::parse(answer));
        ASSERT_TRUE(Tap("Screens/Fuse/btnFuse"));
        // Shown and set up before the request leaves.
        EXPECT_TRUE(Showing(PopupType::FusionReward));
        Frames(1);
    }
};

TEST_F(FusingTest, TheRequestNamesTheThreeItemsInSlotOrderWithoutAnalytics) {
    StartFusion(kFused);
    ASSERT_EQ(backend->executeCloudScript.requests.size(), 1u);
    const auto& request = backend->executeCloudScript.requests[0];
    EXPECT_EQ(request.FunctionName, "fuseItems");
    EXPECT_EQ(request.FunctionParameter.at("instanceIds"), engine::Json::parse(R"(["inst-w3", "inst-w1", "inst-w4"])"));
    EXPECT_TRUE(request.FunctionParameter.at("analytics").is_null());
}

TEST_F(FusingTest, WhileTheAnswerIsHeldThePopupShakesAndCannotBeClosed) {
    StartFusion(kFused);
    UIPopupFusionReward* popup = Reward();
    const auto* item = Find(std::string(kReward) + "/panel/Items/Item0");
    const float before = item->transform()->eulerAngles().z;
    Frames(3);
    EXPECT_NE(item->transform()->eulerAngles().z, before);
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Showing(PopupType::FusionReward));
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));
    EXPECT_EQ(drennvale::UIScreenManager::Instance()->GetActiveScreen(), ScreenType::Fuse);
    Tap(std::string(kReward) + "/panel/btnClose");
    Frames(1);
    EXPECT_TRUE(Showing(PopupType::FusionReward));
    EXPECT_FALSE(popup->CanClose());
}

TEST_F(FusingTest, ASuccessUpdatesTheProfileTheScreenAndThePopup) {
    StartFusion(kFused);
    ReleaseAnswers();
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w3").rarity, 2);
    EXPECT_TRUE(PlayerProfile::GetItemData("inst-w1").instanceId.empty());
    EXPECT_TRUE(PlayerProfile::GetItemData("inst-w4").instanceId.empty());
    EXPECT_EQ(PlayerProfile::equippedItems[0], "");  // the equipped ak47 was used up
    EXPECT_EQ(PlayerProfile::sc, 30000);
    EXPECT_EQ(PlayerProfile::hc, 2000);
    EXPECT_EQ(PlayerProfile::blueprints.tech, 5);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(FuseShown());
    EXPECT_EQ(Candidate("inst-w1"), nullptr);
    EXPECT_EQ(Candidate("inst-w4"), nullptr);
    ASSERT_NE(Candidate("inst-w3"), nullptr);
    EXPECT_EQ(Candidate("inst-w3")->item.rarity, 2);
    EXPECT_TRUE(Reward()->CanClose());
    Seconds(1.5f);
    EXPECT_EQ(TextAt("TopBar/SC/btnText"), "30,000");
    EXPECT_EQ(TextAt("TopBar/HC/btnText"), "2,000");
    EXPECT_TRUE(Find(std::string(kReward) + "/panel/End")->activeSelf());
    EXPECT_EQ(Reward()->items[0]->item.rarity, 2);
    EXPECT_EQ(Reward()->items[1]->item.rarity, 2);
    EXPECT_EQ(Reward()->items[2]->item.rarity, 1);  // the first slot's item as it was
    EXPECT_EQ(TextAt(std::string(kReward) + "/panel/End/itemRarity"), "Rare");
    const int closes = Played("UIPopupClose");
    ASSERT_TRUE(Tap(std::string(kReward) + "/panel/btnClose"));
    EXPECT_FALSE(Showing(PopupType::FusionReward));
    EXPECT_EQ(Played("UIPopupClose"), closes + 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FusingTest, ARefusalHidesThePopupSilentlyAndKeepsTheSlots) {
    StartFusion(R"({"success": false, "error": "not alike"})");
    const int closes = Played("UIPopupClose");
    ReleaseAnswers();
    EXPECT_FALSE(Showing(PopupType::FusionReward));
    EXPECT_EQ(Played("UIPopupClose"), closes);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"inst-w3", "inst-w1", "inst-w4"}));
    EXPECT_TRUE(FuseShown());
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w3").rarity, 1);
}

TEST_F(FuseFixture, AFailedCallHidesThePopupAndKeepsTheSlots) {
    OpenFuse();
    FillWith({"inst-a2", "inst-a3", "inst-a4"});
    backend->executeCloudScript.QueueError(1100);
    ASSERT_TRUE(Tap("Screens/Fuse/btnFuse"));
    Frames(3);
    EXPECT_FALSE(Showing(PopupType::FusionReward));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"inst-a2", "inst-a3", "inst-a4"}));
    EXPECT_EQ(PlayerProfile::items.size(), 15u);
}

TEST_F(FusingTest, ASuccessWithoutRevokedItemsCurrenciesOrBlueprintsLeavesThemAndIsLogged) {
    StartFusion(R"({"success": true, "instanceId": "inst-w3", "itemId": "weapon_ak47", "rarity": 2, "level": 0})");
    const int sc = PlayerProfile::sc;
    const auto blueprints = PlayerProfile::blueprints.weapon;
    ReleaseAnswers();
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w3").rarity, 2);
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w1").instanceId, "inst-w1");
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w4").instanceId, "inst-w4");
    EXPECT_EQ(PlayerProfile::sc, sc);
    EXPECT_EQ(PlayerProfile::blueprints.weapon, blueprints);
    EXPECT_TRUE(log.Contains("without the revoked items"));
    EXPECT_TRUE(log.Contains("without currencies"));
    EXPECT_TRUE(log.Contains("without blueprints"));
    EXPECT_TRUE(Showing(PopupType::FusionReward));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(FusingTest, ASuccessWithoutTheResultingItemChangesNothing) {
    StartFusion(R"({"success": true, "revokedId": ["inst-w1", "inst-w4"], "virtualCurrency": {"SC": 1, "HC": 1}})");
    const int sc = PlayerProfile::sc;
    ReleaseAnswers();
    EXPECT_FALSE(Showing(PopupType::FusionReward));
    EXPECT_EQ(PlayerProfile::sc, sc);
    EXPECT_EQ(PlayerProfile::GetItemData("inst-w1").instanceId, "inst-w1");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"inst-w3", "inst-w1", "inst-w4"}));
    EXPECT_TRUE(log.Contains("without the resulting item"));
}

// --- the reward popup's motion, on real time ---

class FusionRewardTest : public FuseFixture {
protected:
    void SetUp() override {
        FuseFixture::SetUp();
        SignedIn();
        LoadMenu();
        engine::Time::SetTimeScale(0);
        popup = drennvale::UIPopupManagerMain::Instance()->ShowPopup<UIPopupFusionReward>(PopupType::FusionReward);
        ASSERT_NE(popup, nullptr);
        popup->Setup({Item(0), Item(0), Item(0)});
    }
    static PlayerProfile::PlayerItem Item(int rarity, int level = 2) {
        return {EquipType::Armor, rarity, level, "armor_vest", "inst-a2", false};
    }
    engine::Transform* Pivot(const char* group, int i) const {
        return Find(std::string(kReward) + "/panel/" + group + std::to_string(i))->transform();
    }
    engine::Vector3 ItemAt(int i) const { return popup->items[static_cast<std::size_t>(i)]->transform()->position(); }
    bool GlowShown() const { return Find(std::string(kReward) + "/panel/glow")->activeSelf(); }
    bool EndShown() const { return Find(std::string(kReward) + "/panel/End")->activeSelf(); }

    UIPopupFusionReward* popup = nullptr;
};

TEST_F(FusionRewardTest, TheShakeTurnsEachItemByFiveTimesTheSineOfItsPhaseAndRealTime) {
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        const float t = engine::Time::unscaledTime();
        for (int i = 0; i < 3; ++i) {
            const float z = engine::Mathf::DeltaAngle(0, popup->items[i]->transform()->eulerAngles().z);
            EXPECT_NEAR(z, 5 * std::sin(popup->shakeOffset(i) + 40 * t), 1e-3f) << "item " << i;
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(popup->shakeOffset(i), -100.0f);
        EXPECT_LE(popup->shakeOffset(i), 100.0f);
    }
    EXPECT_FALSE(GlowShown());
    EXPECT_FALSE(EndShown());
    EXPECT_FALSE(popup->CanClose());
}

TEST_F(FusionRewardTest, TheRevealGathersFlashesAndShowsTheEndObjectsOnTime) {
    const engine::Vector3 gather = Pivot("StartPivots/Start", 0)->position();
    popup->ShowReward(Item(1));
    EXPECT_TRUE(popup->CanClose());
    // A third of a second to gather (3 per second at 1/64 s a frame: the 22nd step), in which the glow starts.
    Frames(20);
    EXPECT_FALSE(GlowShown());
    EXPECT_GT((ItemAt(1) - gather).magnitude(), 1.0f);
    Frames(1);
    EXPECT_TRUE(GlowShown());
    EXPECT_LT((ItemAt(1) - gather).magnitude(), 1e-3f);
    // Then 0.2 s of glow in, at whose end the result is revealed.
    Frames(11);
    EXPECT_FALSE(EndShown());
    Frames(1);
    EXPECT_TRUE(EndShown());
    for (int i = 0; i < 3; ++i)
        EXPECT_LT((ItemAt(i) - Pivot("EndPivots/End", i)->position()).magnitude(), 1e-3f) << "item " << i;
    EXPECT_EQ(popup->items[0]->item.rarity, 1);
    EXPECT_EQ(popup->items[1]->item.rarity, 1);
    EXPECT_EQ(popup->items[2]->item.rarity, 0);
    // And 0.4 s of glow out.
    Frames(24);
    EXPECT_TRUE(GlowShown());
    Frames(1);
    EXPECT_FALSE(GlowShown());
}

TEST_F(FusionRewardTest, TheCloseButtonWorksFromTheFirstFrameAndANewSetupStartsClean) {
    popup->ShowReward(Item(1));
    Frames(25);  // glowing
    ASSERT_TRUE(GlowShown());
    ASSERT_TRUE(Tap(std::string(kReward) + "/panel/btnClose"));
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    drennvale::UIPopupManagerMain::Instance()->ShowPopup(PopupType::FusionReward);
    popup->Setup({Item(0), Item(0), Item(0)});
    EXPECT_FALSE(GlowShown());
    EXPECT_FALSE(EndShown());
    EXPECT_FALSE(popup->CanClose());
    for (int i = 0; i < 3; ++i)
        EXPECT_LT((ItemAt(i) - Pivot("StartPivots/Start", i)->position()).magnitude(), 1e-3f) << "item " << i;
    Frames(64);
    EXPECT_FALSE(EndShown());
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    popup->ShowReward(Item(1));
    ASSERT_TRUE(Tap(std::string(kReward) + "/panel/btnClose"));  // before the reveal
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(FusionRewardTest, TheItemPicturesTakeNoTaps) {
    const int generic = Played("UIButtonGeneric");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tap(std::string(kReward) + "/panel/Items/Item" + std::to_string(i)));
    EXPECT_EQ(Played("UIButtonGeneric"), generic);
    EXPECT_FALSE(Showing(PopupType::EquipItemDetails));
}

struct StatsCase {
    const char* name;
    PlayerProfile::PlayerItem item;
    const char* statName;
    const char* prev;
    const char* next;
    const char* prevMax;
    const char* nextMax;
    const char* rarity;
};

void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

class FusionStatsTest : public FusionRewardTest, public ::testing::WithParamInterface<StatsCase> {};

// The profile's Berserker level gives 10 %: each value gains its whole part of a tenth.
TEST_P(FusionStatsTest, TheComparisonTextsUseTheRarityBelowAndTheNewOneAtTheItemsLevel) {
    const StatsCase& c = GetParam();
    popup->SetStats(c.item);
    const std::string end = std::string(kReward) + "/panel/End/";
    EXPECT_EQ(TextAt(end + "statName"), c.statName);
    EXPECT_EQ(TextAt(end + "statPrevValue"), c.prev);
    EXPECT_EQ(TextAt(end + "statNewValue"), c.next);
    EXPECT_EQ(TextAt(end + "maxLevelPrevValue"), c.prevMax);
    EXPECT_EQ(TextAt(end + "maxLevelNewValue"), c.nextMax);
    EXPECT_EQ(TextAt(end + "itemRarity"), c.rarity);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FusionStatsTest,
    ::testing::Values(
        // 120 + 12 x 2 = 144 (+14) and 156 + 15.6 x 2 = 187.2 (+18).
        StatsCase{
            "Armor", {EquipType::Armor, 1, 2, "armor_vest", "x", false}, "Max HP", "+158", "+205", "10", "20", "Great"},
        // 10 + 0.5 x 5 = 12.5 (+1) and 13 + 0.65 x 5 = 16.25 (+1).
        StatsCase{"BackpackInPercent",
                  {EquipType::BackPack, 1, 5, "backpack_tactical", "x", false},
                  "Magazine capacity",
                  "+14%",
                  "+17%",
                  "10",
                  "20",
                  "Great"},
        StatsCase{"NoRarityBelowTheFirst",
                  {EquipType::Armor, 0, 2, "armor_vest", "x", false},
                  "Max HP",
                  "-",
                  "+158",
                  "-",
                  "10",
                  "Common"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
