// Crate openings, buying soft currency and the reward of a rewarded video, against the scripted backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "tests/game/account/ActionsFixture.h"

namespace drennvale::testing {
namespace {

// Drives crate openings, the currency conversion and the video reward through MyProfile's static
// calls, then reads the outcome from PlayerProfile, the popups and the requests the scripted
// backend recorded. An answer is queued before the call that will consume it, and frames are
// stepped afterwards, because what the call shows and sends is visible at once while the answer
// takes effect in a later frame. The profile and the backend's script are shared by the rounds of
// a table test, so each round puts back the values it depends on. CrateAnswer supplies one full
// answer that the crate tests use as it is or spoil in one place.
engine::Json CrateAnswer(bool success) {
    return {{"success", success},
            {"virtualCurrency", {{"HC", 2390}, {"SC", 1}, {"SK", 4}, {"GK", 2}}},
            {"blueprints", {{"armor", 99}}},
            {"rarity", 3},
            {"itemId", "weapon_ak47"},
            {"instanceId", "inst-crate"},
            {"level", 0},
            {"itemClass", "weapon"},
            {"rewardedVideoData",
             {{"energyCount", 2},
              {"energyResetTime", 4102531200000LL},
              {"lastVideoTime", 4102444800000LL},
              {"silverCrateResetTime", 4102531200000LL},
              {"goldenCrateResetTime", 4102534800000LL}}}};
}

// The crate tests start from a profile where both crate keys are already marked done, and Run
// turns a returned task into a plain value for the conversion tests.
class EconomyActionsTest : public ActionsTest {
protected:
    void SetUp() override {
        // The base set-up loads the profile fixture, so the flags below are laid over the loaded
        // data and have to come after it.
        ActionsTest::SetUp();
        // The crates' first-run keys are done, so an opening sends only its own request.
        PlayerProfile::ftueCheck["meta_silver_crate"] = true;
        PlayerProfile::ftueCheck["meta_golden_crate"] = true;
    }

    // Steps the engine until the task ends, for at most 200 frames. A task that never ends gives
    // an empty optional, which keeps "did not finish" apart from a finished task whose result is
    // false.
    template <class T>
    std::optional<T> Run(engine::Task<T> task) {
        // The task is checked before each step, so one that completes inside the call itself costs
        // no frame.
        for (int i = 0; i < 200 && !task.isCompleted(); ++i) Frames(1);
        if (!task.isCompleted()) return std::nullopt;
        return task.Result();
    }
};

// Each row sets the purse, asks for one opening and checks which of two popups appears and what is
// sent. A key of the crate's own kind or a video pays first, otherwise hard currency has to cover
// the price.
TEST_F(EconomyActionsTest, TheWayACrateIsPaidFollowsKeysThenHardCurrency) {
    struct Case {
        const char* name;
        std::string crateType;
        int silverKeys, goldenKeys, hc, openCount;
        bool isAd;
        bool opens;         // sent, and the crate popup shown
        bool usingKey;      // not paid with hard currency: the popup's price ladder stays
        int sentOpenCount;  // the clamped count
    };
    // The rows sit on both sides of each price: silver opens at 20 and not at 19, golden at 60 and
    // not at 59. A count of 9 is clamped to 2, the last of three prices, where 240 is enough and
    // 239 is not. A count of -3 is clamped to 0, so 20 still opens silver. Silver keys do not pay
    // for a golden crate.
    const std::vector<Case> cases = {
        {"silver with one key and too little hard currency", "silver", 1, 0, 0, 0, false, true, true, 0},
        {"silver without a key and too little hard currency", "silver", 0, 0, 19, 0, false, false, false, 0},
        {"silver without a key, enough hard currency", "silver", 0, 0, 20, 0, false, true, false, 0},
        {"golden with silver keys only", "golden", 3, 0, 60, 0, false, true, false, 0},
        {"golden with silver keys only, too little", "golden", 3, 0, 59, 0, false, false, false, 0},
        {"golden with a golden key", "golden", 0, 1, 0, 0, false, true, true, 0},
        {"nine in a row with three prices", "golden", 0, 0, 240, 9, false, true, false, 2},
        {"nine in a row, short of the last price", "golden", 0, 0, 239, 9, false, false, false, 2},
        {"a video with nothing in hand", "silver", 0, 0, 0, 0, true, true, true, 0},
        {"a negative count", "silver", 0, 0, 20, -3, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of requests is emptied so that the checks below see what this row sent and
        // nothing from earlier rows.
        backend->executeCloudScript.requests.clear();
        popups->HideAllPopups();
        PlayerProfile::silverKey = c.silverKeys;
        PlayerProfile::goldenKey = c.goldenKeys;
        PlayerProfile::hc = c.hc;
        // An answer is queued for every row, including those expected to send nothing; the else
        // branch takes the unused one away again.
        Answer(CrateAnswer(true));
        MyProfile::OpenCrate(c.crateType, c.openCount, c.isAd);
        // No frame has run yet, so the popup and the request must both come from the call itself.
        EXPECT_EQ(PopupShown(PopupType::CrateReward), c.opens);
        EXPECT_EQ(PopupShown(PopupType::InsufficientHC), !c.opens);
        if (c.opens) {
            // The popup keeps its own count rather than the one passed in: it reads 1 even in the
            // row that passes 9, and stays at 0 when a key or a video paid.
            EXPECT_EQ(crate->openCount(), c.usingKey ? 0 : 1) << "a paid opening moves the price ladder on";
            EXPECT_EQ(crate->crateType(), c.crateType);
            ASSERT_EQ(SentNames(), std::vector<std::string>{"openCrate"});
            EXPECT_EQ(LastParameters(),
                      (engine::Json{
                          {"crateType", c.crateType}, {"openCount", c.sentOpenCount}, {"isRewardedVideo", c.isAd}}));
        } else {
            EXPECT_TRUE(sent().empty());
            // A refused row leaves its answer in the queue. Left there, it would be handed to a
            // later row's request.
            backend->executeCloudScript.script.clear();
        }
        // Lets the answer arrive before the next row, since a second opening is ignored while one
        // is under way.
        Frames(2);
    }
}

// The answer holds more than the profile takes over. Soft currency and blueprints are read
// beforehand so the test can show that the 1 and the 99 in the answer leave them alone.
TEST_F(EconomyActionsTest, AnOpenedCrateAppliesItsItemKeysAndCountersAndRevealsTheItem) {
    PlayerProfile::silverKey = 5;
    const int sc = PlayerProfile::sc;
    const std::int64_t armor = PlayerProfile::blueprints.armor;
    Answer(CrateAnswer(true));
    MyProfile::OpenCrate("silver", 0, false);
    // Checked before any frame: the item must not be in the profile until the answer is in.
    EXPECT_TRUE(PlayerProfile::GetItemData("inst-crate").instanceId.empty()) << "the popup waits for the answer";
    Frames(2);
    const PlayerProfile::PlayerItem won = PlayerProfile::GetItemData("inst-crate");
    EXPECT_EQ(won.id, "weapon_ak47");
    EXPECT_EQ(won.rarity, 3);
    EXPECT_EQ(PlayerProfile::hc, 2390);
    // The answer's SK of 4 replaces the 5 set above.
    EXPECT_EQ(PlayerProfile::silverKey, 4);
    EXPECT_EQ(PlayerProfile::goldenKey, 2);
    EXPECT_EQ(PlayerProfile::sc, sc) << "a crate's soft currency is not applied";
    EXPECT_EQ(PlayerProfile::blueprints.armor, armor) << "nor its blueprints";
    EXPECT_EQ(PlayerProfile::rewaredVideoData.energyCount, 2);
    EXPECT_EQ(PlayerProfile::rewaredVideoData.silverCrateResetTime, 4102531200000LL);
    EXPECT_TRUE(PopupShown(PopupType::CrateReward));
}

// Starts from an empty inventory, the state in which the Equip button is locked, and expects the
// opening to refresh the button without help from the test.
TEST_F(EconomyActionsTest, TheFirstItemWonUnlocksTheEquipButton) {
    PlayerProfile::items.clear();
    // The items were cleared directly in the profile, so the button has to be told to look again
    // before the lock can be checked.
    equipButton->UpdateLockedStatus();
    ASSERT_TRUE(equipLock->activeSelf());
    PlayerProfile::silverKey = 1;
    Answer(CrateAnswer(true));
    MyProfile::OpenCrate("silver", 0, false);
    Frames(2);
    EXPECT_EQ(PlayerProfile::items.size(), 1u);
    EXPECT_FALSE(equipLock->activeSelf());
}

TEST_F(EconomyActionsTest, ARefusedOpeningChangesNothingAndClosesThePopup) {
    PlayerProfile::silverKey = 5;
    const std::size_t items = PlayerProfile::items.size();
    const int hc = PlayerProfile::hc;
    // The refusal still carries the item, 2390 hard currency and 4 silver keys, so an opening that
    // applied values without looking at success would be caught.
    engine::Json refused = CrateAnswer(false);
    refused["error"] = "not enough hard currency";
    Answer(refused);
    MyProfile::OpenCrate("silver", 0, false);
    Frames(2);
    EXPECT_FALSE(PopupShown(PopupType::CrateReward));
    EXPECT_EQ(PlayerProfile::items.size(), items);
    EXPECT_EQ(PlayerProfile::hc, hc);
    EXPECT_EQ(PlayerProfile::silverKey, 5);
}

TEST_F(EconomyActionsTest, ASecondOpeningWhileOneIsUnderWayIsIgnored) {
    PlayerProfile::goldenKey = 2;
    // Holding the answer keeps the first opening under way while the second call is made.
    backend->HoldAnswers(true);
    Answer(CrateAnswer(true));
    MyProfile::OpenCrate("golden", 0, false);
    engine::LogCapture log;
    MyProfile::OpenCrate("golden", 1, false);
    EXPECT_TRUE(log.Contains("crate opening is under way"));
    EXPECT_EQ(SentNames(), std::vector<std::string>{"openCrate"});
    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
    // The first opening has to be finished here, or the next call would be ignored like the one
    // above. Its answer also sets the golden keys to 2, so a key can pay again.
    ASSERT_EQ(PlayerProfile::GetItemData("inst-crate").instanceId, "inst-crate");
    // Once the answer is in, the popup's buy-again may open the next one.
    Answer(CrateAnswer(true));
    MyProfile::OpenCrate("golden", 1, false);
    EXPECT_EQ(SentNames().size(), 2u);
    // Answers are still held, so the second one needs its own release.
    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
}

TEST_F(EconomyActionsTest, ASuccessWithoutTheItemWonChangesNothing) {
    PlayerProfile::silverKey = 5;
    engine::Json answer = CrateAnswer(true);
    // The answer says success and names the item's kind, but without an instance id there is
    // nothing to store, so even the keys must stay at 5.
    answer.erase("instanceId");
    engine::LogCapture log;
    Answer(answer);
    MyProfile::OpenCrate("silver", 0, false);
    Frames(2);
    EXPECT_EQ(PlayerProfile::silverKey, 5);
    EXPECT_FALSE(PopupShown(PopupType::CrateReward));
    EXPECT_TRUE(log.ContainsError("without the item"));
}

TEST_F(EconomyActionsTest, TheConversionReturnsTheSaleAndAppliesTheCurrenciesTheAnswerCarries) {
    struct Case {
        const char* name;
        engine::Json answer;
        bool result;
        int sc, hc;
    };
    // Currencies are applied whenever the answer carries them, also on a refusal: the second row
    // ends at 38750. The third carries none, so the starting 111 and 2450 remain.
    const std::vector<Case> cases = {
        {"sold", {{"success", true}, {"virtualCurrency", {{"HC", 2400}, {"SC", 40000}}}}, true, 40000, 2400},
        {"refused with the balance",
         {{"success", false}, {"virtualCurrency", {{"HC", 2450}, {"SC", 38750}}}},
         false,
         38750,
         2450},
        {"refused without currencies", {{"success", false}}, false, 111, 2450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::sc = 111;
        PlayerProfile::hc = 2450;
        Answer(c.answer);
        std::optional<bool> sold = Run(MyProfile::ConvertHCtoSC(500, true));
        ASSERT_TRUE(sold);
        EXPECT_EQ(*sold, c.result);
        // The cloud function's name has the two currencies the other way round from the method
        // that calls it.
        EXPECT_EQ(sent().back().FunctionName, "convertSCtoHC");
        EXPECT_EQ(LastParameters(), (engine::Json{{"amount", 500}}));
        EXPECT_EQ(PlayerProfile::sc, c.sc);
        EXPECT_EQ(PlayerProfile::hc, c.hc);
        EXPECT_FALSE(WaitShown());
    }
}

TEST_F(EconomyActionsTest, TheConversionWithTooLittleHardCurrencyOpensThePopupAndSendsNothing) {
    // The price comes from the loaded catalog, so one unit less is the closest amount that must be
    // refused, whatever the fixture charges.
    const int cost = Catalog::ConvertSCtoHC(500);
    PlayerProfile::hc = cost - 1;
    std::optional<bool> sold = Run(MyProfile::ConvertHCtoSC(500, false));
    ASSERT_TRUE(sold);
    EXPECT_FALSE(*sold);
    EXPECT_TRUE(PopupShown(PopupType::InsufficientHC));
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(WaitShown());
}

TEST_F(EconomyActionsTest, TheVideoRewardReplacesTheCountersWhenCarriedAndTheEnergyOnlyOnSuccess) {
    const engine::Json counters = {{"energyCount", 1}, {"energyResetTime", 4102531200000LL}};
    const engine::Json energy = {
        {"energyTime", 4102444900000LL}, {"energy", 27}, {"maxEnergy", 30}, {"rechargeDuration", 300000}};
    struct Case {
        const char* name;
        engine::Json answer;
        int energyCount, energy;
    };
    // The profile starts with a count of 3 and 17 energy. Counters in the answer replace the 3
    // with 1 even on a refusal, while the 17 becomes 27 on success alone.
    const std::vector<Case> cases = {
        {"paid", {{"success", true}, {"rewardedVideoData", counters}, {"energyData", energy}}, 1, 27},
        {"refused with the counters",
         {{"success", false}, {"rewardedVideoData", counters}, {"energyData", energy}},
         1,
         17},
        {"refused without counters", {{"success", false}}, 3, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs the starting 3 and 17 back, because the paid row overwrites both.
        ASSERT_TRUE(LoadProfile("profile_midgame.json"));
        // The answer is held so that the wait overlay can be seen while the call is open; it has
        // to be gone once the answer is in.
        backend->HoldAnswers(true);
        Answer(c.answer);
        MyProfile::OnRewardedVideo("energy");
        Frames(1);
        EXPECT_TRUE(WaitShown());
        EXPECT_EQ(LastParameters(), (engine::Json{{"type", "energy"}}));
        ASSERT_TRUE(backend->ReleaseNext());
        backend->HoldAnswers(false);
        Frames(2);
        EXPECT_FALSE(WaitShown());
        EXPECT_EQ(PlayerProfile::rewaredVideoData.energyCount, c.energyCount);
        EXPECT_EQ(PlayerProfile::energyData.energy, c.energy);
    }
}

TEST_F(EconomyActionsTest, AddingCurrencyDoesNothing) {
    const int sc = PlayerProfile::sc;
    engine::Task<void> task = MyProfile::AddCurrency();
    Frames(1);
    // One frame is enough for the task to end, with no request sent and the balance as before.
    EXPECT_TRUE(task.isCompleted());
    EXPECT_EQ(PlayerProfile::sc, sc);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace drennvale::testing
