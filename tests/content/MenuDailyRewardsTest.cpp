/*
 * Drives the daily reward calendar from the map button through a claim to the announcement of what
 * was won. A test sets the server clock relative to the next claim, opens the calendar and reads
 * its day cells; a claim is then answered by a scripted backend reply. The reply changes the
 * player profile, which in turn feeds the announcement, the top bar and the calendar when it is
 * opened again. The clock, any replaced reward table and the queued reply have to be in place
 * before the tap that uses them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetManager.h"
#include "game/data/ColorsData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/LootType.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/AlertManager.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UILootItem.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIDailyRewardsItem.h"
#include "game/ui/popups/UIPopupDailyRewards.h"
#include "game/ui/popups/UIPopupGenericReward.h"
#include "tests/content/MenuRewardsSupport.h"

namespace content {
namespace {

using drennvale::AlertManager;
using drennvale::AlertType;
using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::UILootItem;
using Reward = drennvale::DailyRewardData::Reward;

// The mid-game profile's next day (index 3) becomes claimable at this server time.
constexpr std::int64_t kNextClaim = 4102480800000;
// Server times and durations here are in milliseconds.
constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kMinute = 60000;

// The expected values rest on the inherited mid-game profile: three days claimed, 2450 HC, 38750
// SC, 17 energy and 3 helmet blueprints. Changing that profile means changing the numbers in these
// tests.
class MenuDailyRewardsTest : public MenuRewardsFixture {
protected:
    // The calendar as the map's button opens it, on a server clock `remaining` ms before the next claim.
    void Open(std::int64_t remaining) {
        // The clock is set before the tap, as the cells choose between countdown and claim button
        // on opening. A remaining time of 0 or less makes the day due.
        drennvale::MyProfile::SetBackendTimestamp(kNextClaim - remaining);
        ASSERT_TRUE(Tap("Screens/Maps/btnDailyRewards"));
        ASSERT_TRUE(Showing(PopupType::DailyRewards));
    }
    // Days count from 1 and loot icons from 0, so the first icon of the first day is Day1/Loot0.
    static std::string Day(int day) { return "Popups/DailyRewards/panel/Days/Day" + std::to_string(day); }
    drennvale::UIDailyRewardsItem* Cell(int day) const { return Get<drennvale::UIDailyRewardsItem>(Day(day)); }
    UILootItem* Loot(int day, int icon) const { return Get<UILootItem>(Day(day) + "/Loot" + std::to_string(icon)); }
    // Takes the parents into account, so a visible child of a hidden cell is not shown. The checks
    // on activeSelf elsewhere look at the object's own switch alone.
    bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
    bool Showing(PopupType type) const { return popups->IsShowing(type); }
    // Replaces the rewards in the asset that the calendar reads, so call it before Open. The
    // number of entries decides how many day cells stay visible.
    static void SetTable(std::vector<Reward> rewards) {
        drennvale::AssetManager::Instance()->dailyRewardData->rewards = std::move(rewards);
    }
    // An amount of 0 leaves that kind out. The item is different: rarity -1 stands for no item.
    static Reward DayReward(int hc, int sk, int gk, int energy, int blueprint, int rarity) {
        Reward r;
        r.HC = hc;
        r.SK = sk;
        r.GK = gk;
        r.energy = energy;
        r.blueprint = blueprint;
        r.randomItemRarity = rarity;
        return r;
    }
    // The rarity is used as an index without a check, so it has to lie within the colour list.
    static engine::Color Rarity(int rarity) {
        return drennvale::AssetManager::Instance()->colors->rarityColors[static_cast<std::size_t>(rarity)];
    }

    // A claim answered with the mid-game profile's values changed as a server would.
    static engine::Json Answer(bool success = true) {
        // Compared with the starting profile, HC rises by 60 and helmet blueprints go from 3 to 5.
        // The tech count of 6000000000 does not fit in 32 bits, so parsing the reply needs a wider
        // type. The next claim lies a day ahead, which leaves no day due after a successful claim.
        return engine::Json{
            {"success", success},
            {"virtualCurrency", {{"HC", 2510}, {"SC", 39000}, {"SK", 6}, {"GK", 3}}},
            {"blueprints", {{"armor", 14}, {"weapon", 12}, {"helmet", 5}, {"backpack", 0}, {"tech", 6000000000}}},
            {"dailyRewardController", {{"nextClaim", kNextClaim + 24 * kHour}, {"dayCount", 4}}},
            {"energyData",
             {{"energyTime", 4102444500000}, {"energy", 29}, {"maxEnergy", 30}, {"rechargeDuration", 300000}}}};
    }
    // Opens the due calendar, taps the day's claim with the answer held and answers it.
    void Claim(const engine::Json& answer) {
        // Day 4 is the claimable one, as three days are already claimed. The reply is held until
        // after the tap, so the calendar is still waiting when it arrives.
        Open(0);
        backend->HoldAnswers(true);
        backend->QueueCloudScriptResult(answer);
        ASSERT_TRUE(Tap(Day(4) + "/btnClaim"));
        ReleaseAnswers();
    }
};

// What a day cell shows, by day.
struct DayCase {
    int day;
    bool tick;
    bool claim;
    std::string timer;
};

TEST_F(MenuDailyRewardsTest, TheCalendarShowsClaimedDaysTheCountdownOnTheNextAndOnlyLootLater) {
    // Three claimed days put the ticks on days 1 to 3 and the countdown on day 4; the later days
    // show neither a timer nor a button.
    Open(5 * kHour + 7 * kMinute);
    const DayCase cases[] = {
        {1, true, false, ""},  {2, true, false, ""},  {3, true, false, ""},  {4, false, false, "Claim in:\n5h 7m"},
        {5, false, false, ""}, {6, false, false, ""}, {7, false, false, ""},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(Get<engine::Text>(Day(c.day) + "/dayText")->text(), "Day " + std::to_string(c.day));
        EXPECT_EQ(Shown(Day(c.day) + "/claimedTick"), c.tick);
        EXPECT_EQ(Shown(Day(c.day) + "/btnClaim"), c.claim);
        EXPECT_EQ(Get<engine::Text>(Day(c.day) + "/claimTimerText")->text(), c.timer);
    }
    // The title data's table: day 1 ten hard currency, day 4 five blueprints of a kind the server picks,
    // day 7 a random item of rarity 2.
    EXPECT_TRUE(Loot(1, 0)->gameObject()->activeSelf());
    EXPECT_EQ(Loot(1, 0)->amount->text(), "x10");
    EXPECT_EQ(Loot(1, 0)->icon->sprite().name, "icon_hc");
    EXPECT_EQ(Loot(1, 0)->hex->sprite().name, "bg_currency");
    // One reward fills icon 0, so the other five have to be switched off.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Loot(1, i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Loot(4, 0)->icon->sprite().name, "icon_question_mark");
    EXPECT_EQ(Loot(4, 0)->hex->sprite().name, "bg_blueprint");
    EXPECT_EQ(Loot(4, 0)->amount->text(), "x5");
    UILootItem* item = Loot(7, 0);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->icon->sprite().name, "icon_question_mark");
    EXPECT_EQ(item->icon->color(), Rarity(2));
    EXPECT_EQ(item->hex->sprite().name, "bg_item");
    EXPECT_EQ(item->amount->text(), "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuDailyRewardsTest, EachKindTakesTheNextIconInItsOrderAndCellsPastTheTableHide) {
    // Day 1 has one large amount, day 2 nothing at all and day 3 all six kinds, enough to fill a
    // cell.
    SetTable({DayReward(1000, 0, 0, 0, 0, -1), DayReward(0, 0, 0, 0, 0, -1), DayReward(5, 2, 3, 4, 6, 1)});
    Open(kHour);
    EXPECT_EQ(Loot(1, 0)->amount->text(), "x1,000");
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Loot(2, i)->gameObject()->activeSelf()) << "a day with nothing, icon " << i;
    const drennvale::LootType order[] = {drennvale::LootType::HC,        drennvale::LootType::silverKey,
                                         drennvale::LootType::goldenKey, drennvale::LootType::energy,
                                         drennvale::LootType::blueprint, drennvale::LootType::item};
    // The item comes last and has no amount text, because only its rarity is known.
    const char* amounts[] = {"x5", "x2", "x3", "x4", "x6", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Loot(3, i)->lootType, order[i]) << i;
        EXPECT_EQ(Loot(3, i)->amount->text(), amounts[i]) << i;
        EXPECT_TRUE(Loot(3, i)->gameObject()->activeSelf()) << i;
    }
    EXPECT_EQ(Loot(3, 2)->icon->sprite().name, "icon_key_golden");
    // The table has three entries for seven cells, so the last four cells are hidden whole instead
    // of being left empty.
    for (int day = 4; day <= 7; ++day) EXPECT_FALSE(Find(Day(day))->activeSelf()) << day;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuDailyRewardsTest, ACellWithTooFewIconsShowsTheFirstRewardsAndSaysSo) {
    SetTable({DayReward(5, 2, 3, 4, 6, 1)});
    // Hidden before the calendar opens, so that the cell has only icons 0 to 4 to fill. The item
    // is sixth in order and is the reward left out.
    Find(Day(1) + "/Loot5")->SetActive(false);  // a cell authored with five icons
    Open(kHour);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Loot(1, i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Loot(1, 4)->lootType, drennvale::LootType::blueprint);
    EXPECT_FALSE(Loot(1, 5)->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("more rewards than its 5 loot icons"));
}

TEST_F(MenuDailyRewardsTest, ADueDayShowsItsClaimButtonAtOnce) {
    // Covers the exact moment of the claim and a time five minutes past it.
    for (const std::int64_t remaining : {std::int64_t{0}, std::int64_t{-5 * kMinute}}) {
        SCOPED_TRACE(remaining);
        Open(remaining);
        EXPECT_TRUE(Shown(Day(4) + "/btnClaim"));
        EXPECT_EQ(Get<engine::Text>(Day(4) + "/claimTimerText")->text(), "");
        // No repeating timer is left running when there is nothing to count down.
        EXPECT_FALSE(Cell(4)->IsInvoking("UpdateTimer"));
        // Closed again so that the next round opens the calendar afresh from the map.
        popups->HideAllPopups();
    }
}

TEST_F(MenuDailyRewardsTest, ACountdownReachingZeroShowsTheButtonAtTheNextTickAndStops) {
    // The countdown drops fractions, so 800 ms reads as 0s while the day is not yet due.
    Open(800);
    EXPECT_EQ(Get<engine::Text>(Day(4) + "/claimTimerText")->text(), "Claim in:\n0s");
    EXPECT_FALSE(Shown(Day(4) + "/btnClaim"));
    Seconds(0.5f);
    EXPECT_EQ(Get<engine::Text>(Day(4) + "/claimTimerText")->text(), "Claim in:\n0s") << "no tick yet";
    // Together the waits make one second, and the extra frame lets the tick at that moment run. By
    // then the 800 ms are over.
    Seconds(0.5f);
    Frames(1);
    EXPECT_EQ(Get<engine::Text>(Day(4) + "/claimTimerText")->text(), "");
    EXPECT_TRUE(Shown(Day(4) + "/btnClaim"));
    EXPECT_FALSE(Cell(4)->IsInvoking("UpdateTimer"));
}

TEST_F(MenuDailyRewardsTest, EveryDayIsTickedOnceTheCountReachesTheTable) {
    // 7 is exactly the length of the table and 9 is beyond it; both have to count as finished.
    for (const int dayCount : {7, 9}) {
        SCOPED_TRACE(dayCount);
        PlayerProfile::dailyRewardController.dayCount = dayCount;
        // The claim time is an hour past, so it is the finished count and not the clock that keeps
        // the claim buttons away.
        Open(-kHour);
        for (int day = 1; day <= 7; ++day) {
            EXPECT_TRUE(Shown(Day(day) + "/claimedTick")) << day;
            EXPECT_FALSE(Shown(Day(day) + "/btnClaim")) << day;
        }
        popups->HideAllPopups();
    }
}

TEST_F(MenuDailyRewardsTest, AClaimAppliesTheAnswerAndAnnouncesTheFirstBlueprintKindGained) {
    Open(0);
    // Raised by hand so that there is an alert for the claim to clear further down.
    AlertManager::Instance()->Publish(AlertType::dailyReward);
    EXPECT_TRUE(AlertManager::Instance()->GetAlert(AlertType::dailyReward));
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(Answer());
    // Baselines, since the sounds played earlier in the test would otherwise be counted.
    const int clicks = Played("UIButtonGeneric");
    const int closes = Played("UIPopupClose");
    ASSERT_TRUE(Tap(Day(4) + "/btnClaim"));
    EXPECT_TRUE(drennvale::UINetworkWait::Instance()->shown());
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    // The request goes out at the tap itself, while its answer is still held.
    ASSERT_EQ(backend->executeCloudScript.requests.size(), 1u);
    const auto& request = backend->executeCloudScript.requests[0];
    EXPECT_EQ(request.FunctionName, "collectDailyReward");
    EXPECT_EQ(OwnParameters(), "{}");
    EXPECT_TRUE(request.FunctionParameter["analytics"].is_null());
    EXPECT_EQ(PlayerProfile::hc, 2450) << "nothing applied before the answer";
    ReleaseAnswers();

    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    EXPECT_FALSE(Showing(PopupType::DailyRewards));
    EXPECT_EQ(Played("UIPopupClose"), closes) << "the calendar closes without the close sound";
    EXPECT_EQ(PlayerProfile::hc, 2510);
    EXPECT_EQ(PlayerProfile::sc, 39000);
    EXPECT_EQ(PlayerProfile::silverKey, 6);
    EXPECT_EQ(PlayerProfile::goldenKey, 3);
    EXPECT_EQ(PlayerProfile::energyData.energy, 29);
    EXPECT_EQ(PlayerProfile::blueprints.weapon, 12);
    EXPECT_EQ(PlayerProfile::blueprints.helmet, 5);
    EXPECT_EQ(PlayerProfile::dailyRewardController.dayCount, 4);
    EXPECT_FALSE(AlertManager::Instance()->GetAlert(AlertType::dailyReward)) << "the next day is not due";

    // Weapon and helmet both gained; helmet comes first in the announcement's order.
    ASSERT_TRUE(Showing(PopupType::GenericReward));
    EXPECT_EQ(Get<engine::Text>("Popups/GenericReward/panel/title")->text(), "HELMET BLUEPRINTS");
    auto* blueprint = Get<UILootItem>("Popups/GenericReward/panel/blueprintInfo");
    EXPECT_TRUE(blueprint->gameObject()->activeSelf());
    // The amount is the gain and not the new total: 5 in the answer less the 3 held before.
    EXPECT_EQ(blueprint->amount->text(), "x2");
    EXPECT_EQ(blueprint->icon->sprite().name, "icon_bp_helmet");
    // The popup has one part for an item and one for blueprints, and shows only the part that was
    // won.
    EXPECT_FALSE(Find("Popups/GenericReward/panel/itemInfo")->activeSelf());

    Seconds(6);  // the gains wait for the announcement to go, then drift, fly and count up
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "2,510");
    EXPECT_EQ(Get<engine::Text>("TopBar/SC/btnText")->text(), "39,000");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuDailyRewardsTest, TheRewardAnnouncementIgnoresTheBackKeyAndHidesAfterTwoSeconds) {
    Claim(Answer());
    ASSERT_TRUE(Showing(PopupType::GenericReward));
    engine::InputScript::KeyTap(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Showing(PopupType::GenericReward));
    // The ignored key must not fall through to the menu behind and bring up the quit question.
    EXPECT_FALSE(Showing(PopupType::QuitConfirmation));
    const int closes = Played("UIPopupClose");
    Seconds(1.8f);  // 1.83 s since it showed
    EXPECT_TRUE(Showing(PopupType::GenericReward));
    // Brings the total to about 2.08 s, just past the two seconds.
    Seconds(0.25f);
    EXPECT_FALSE(Showing(PopupType::GenericReward));
    EXPECT_EQ(Played("UIPopupClose"), closes);
}

TEST_F(MenuDailyRewardsTest, AnItemInTheAnswerIsAddedAsNewAndAnnouncedInsteadOfTheBlueprints) {
    // Starts from the full reply, so the blueprint gains are present too and the item has to win
    // over them.
    engine::Json answer = Answer();
    answer["itemId"] = "weapon_m4a1";
    answer["instanceId"] = "inst-daily";
    answer["itemClass"] = "weapon";
    answer["rarity"] = 2;
    answer["level"] = 0;
    const std::size_t owned = PlayerProfile::items.size();
    Claim(answer);
    ASSERT_EQ(PlayerProfile::items.size(), owned + 1);
    const PlayerProfile::PlayerItem item = PlayerProfile::GetItemData("inst-daily");
    EXPECT_EQ(item.id, "weapon_m4a1");
    EXPECT_EQ(item.rarity, 2);
    EXPECT_TRUE(item.isNew);
    EXPECT_EQ(PlayerProfile::blueprints.helmet, 5) << "the blueprints are still replaced";
    ASSERT_TRUE(Showing(PopupType::GenericReward));
    auto* button = Get<drennvale::UIEquipGearButton>("Popups/GenericReward/panel/itemInfo");
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->item.instanceId, "inst-daily");
    EXPECT_FALSE(Find("Popups/GenericReward/panel/blueprintInfo")->activeSelf());
    const auto definition = drennvale::AssetManager::Instance()->GetItem("weapon_m4a1");
    std::string upper = definition->Name();
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // characters outside ASCII.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Without this, a nameless definition and an empty title would match and the last check would
    // prove nothing.
    EXPECT_FALSE(upper.empty());
    EXPECT_EQ(Get<engine::Text>("Popups/GenericReward/panel/title")->text(), upper);
}

TEST_F(MenuDailyRewardsTest, ARefusalKeepsOnlyTheAnswersDailyStateWhichTheReopenedCalendarShows) {
    // The reply still carries the higher currency, blueprint and energy values, so the unchanged
    // profile below shows that a refusal ignores them.
    engine::Json answer = Answer(false);
    answer["dailyRewardController"] = {{"nextClaim", kNextClaim + 2 * kHour}, {"dayCount", 5}};
    Claim(answer);
    EXPECT_FALSE(Showing(PopupType::DailyRewards));
    EXPECT_FALSE(Showing(PopupType::GenericReward));
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    EXPECT_EQ(PlayerProfile::hc, 2450);
    EXPECT_EQ(PlayerProfile::sc, 38750);
    EXPECT_EQ(PlayerProfile::blueprints.helmet, 3);
    EXPECT_EQ(PlayerProfile::energyData.energy, 17);
    EXPECT_EQ(PlayerProfile::dailyRewardController.dayCount, 5);
    // Set again so that the time left is exactly two hours, whatever time the claim took.
    drennvale::MyProfile::SetBackendTimestamp(kNextClaim);
    ASSERT_TRUE(popups->ShowPopup(PopupType::DailyRewards));
    for (int day = 1; day <= 5; ++day) EXPECT_TRUE(Shown(Day(day) + "/claimedTick")) << day;
    // With five days counted, day 6 is the next one and carries the countdown from the refusal's
    // own claim time.
    EXPECT_EQ(Get<engine::Text>(Day(6) + "/claimTimerText")->text(), "Claim in:\n2h 0m");
}

// Answers that change less than a full one, and what stays.
struct FaultCase {
    // Becomes the last part of the test's name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    // When set, the request itself fails and the two fields below are not used.
    bool backendError;
    std::vector<std::string> removed;  // keys taken out of a successful answer
    bool success;
};

class DailyFaultTest : public MenuDailyRewardsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DailyFaultTest, WhatTheAnswerLacksStaysAndTheCalendarCloses) {
    const FaultCase& c = GetParam();
    if (c.backendError) {
        Open(0);
        // Queued before the tap, in place of a reply, so Claim cannot be used for this case.
        backend->executeCloudScript.QueueError(1000);
        ASSERT_TRUE(Tap(Day(4) + "/btnClaim"));
        Frames(3);
    } else {
        engine::Json answer = Answer(c.success);
        // Erasing whole records leaves the rest of the reply intact, so a case differs from a
        // normal answer only in the keys it lists.
        for (const std::string& key : c.removed) answer.erase(key);
        Claim(answer);
    }
    EXPECT_FALSE(Showing(PopupType::DailyRewards));
    EXPECT_FALSE(Showing(PopupType::GenericReward)) << "no gain is announced";
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    // The day stays unclaimed in all three cases, because none of them delivers a new daily state.
    EXPECT_EQ(PlayerProfile::dailyRewardController.dayCount, 3);
    EXPECT_EQ(PlayerProfile::dailyRewardController.nextClaim, kNextClaim);
    EXPECT_EQ(PlayerProfile::blueprints.helmet, 3);
    // Checked for the stripped success, where the claim is applied but has no values for these.
    // The refusal test above covers the same values for a reply that does carry them.
    if (!c.backendError && c.success) {
        EXPECT_EQ(PlayerProfile::hc, 2450);
        EXPECT_EQ(PlayerProfile::energyData.energy, 17);
    }
    // All three cases leave an error in the log, unlike the plain claim above, which leaves none.
    EXPECT_FALSE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DailyFaultTest,
    ::testing::Values(FaultCase{"BackendError", true, {}, false},
                      FaultCase{"RefusalWithoutDailyState", false, {"dailyRewardController"}, false},
                      FaultCase{"SuccessWithoutAnyRecord",
                                false,
                                {"dailyRewardController", "virtualCurrency", "blueprints", "energyData"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuDailyRewardsTest, AnItemIconFirstShownWithARarityTakesItsBackgroundAtTheNextOpening) {
    SetTable({DayReward(0, 0, 0, 0, 0, 3)});
    Open(kHour);
    // The pointer is used again after the second opening, so the test counts on the calendar
    // keeping its cells instead of rebuilding them.
    UILootItem* item = Loot(1, 0);
    EXPECT_EQ(item->icon->color(), Rarity(3));
    // On the first opening only the icon is tinted and the background is still white; the second
    // opening tints both.
    EXPECT_EQ(item->hex->color(), engine::Color::white);
    ASSERT_TRUE(Tap("Popups/DailyRewards/panel/btnClose"));
    // Gives the closing a frame to finish before the calendar is opened again.
    Frames(1);
    Open(kHour);
    EXPECT_EQ(item->icon->color(), Rarity(3));
    EXPECT_EQ(item->hex->color(), Rarity(3));
}

}  // namespace
}  // namespace content
