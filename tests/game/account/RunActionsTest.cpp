// Entering a run and reporting its end, against the scripted backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/account/MyProfile.h"
#include "game/backend/CloudFunctions.h"
#include "game/backend/GameOverHash.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/AbilityData.h"
#include "game/stage/GameProgress.h"
#include "tests/game/account/ActionsFixture.h"

namespace drennvale::testing {
namespace {

// Enters runs and reports their end through the static calls of the profile service, and checks
// what is sent and which parts of the answer are applied. EnterAnswer and GameOverAnswer build the
// server's replies, and Answer queues them in the order in which the requests will take them.
// Holding the answers lets a test look at the state between sending and receiving; ReleaseNext
// then delivers one. Entering has two stages, the answer and then a 500 ms wait before the stage
// starts, so the tests step past one or both before they check the menu and the overlay.
engine::Json EnterAnswer(bool success) {
    engine::Json answer = {
        {"success", success},
        {"energyData",
         {{"energyTime", 4102444900000LL}, {"energy", 12}, {"maxEnergy", 30}, {"rechargeDuration", 300000}}}};
    // A refused entry still carries energy but no run security, so the two parts can be told apart
    // when the answer is applied.
    if (success)
        answer["security"] = {{"time", 4102444900000LL}, {"key", "run-key"}, {"iterations", 3},
                              {"randomSeed", 77},        {"revives", 1},     {"canReviveForAds", true}};
    return answer;
}

// The new stage is in the answer whatever stageUp says, so a test can show that the flag decides
// whether it is applied. The tech amount, 6000000000, does not fit in 32 bits and needs a wider
// field.
engine::Json GameOverAnswer(bool stageUp) {
    // The key amounts are zero while the midgame profile holds 5 and 2, so applying them by
    // mistake would be visible.
    return {{"virtualCurrency", {{"HC", 2470}, {"SC", 39900}, {"SK", 0}, {"GK", 0}}},
            {"blueprints", {{"armor", 15}, {"weapon", 10}, {"helmet", 3}, {"backpack", 1}, {"tech", 6000000000LL}}},
            {"newItems",
             {{{"type", "weapon"}, {"rarity", 2}, {"level", 0}, {"id", "weapon_ak47"}, {"instanceId", "inst-new"}}}},
            {"newStats", {{"stage", 14}, {"chapter", 1}, {"xp", 1350}, {"battles", 58}}},
            {"levelUpData", {{"levelUp", true}, {"reward", 40}, {"level", 4}}},
            {"stageUp", stageUp},
            {"chapterRewards", {{{"chapter", 1}, {"id", 0}}}}};
}

class RunActionsTest : public ActionsTest {};

TEST_F(RunActionsTest, EnteringNeedsFiveEnergyElseTheBuyEnergyPopupOpensAndNothingIsSent) {
    struct Case {
        int energy;
        bool sends;
    };
    // The two values sit on either side of the limit: 4 is refused on the client, 5 is just
    // enough.
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.energy);
        backend->executeCloudScript.requests.clear();
        popups->HideAllPopups();
        PlayerProfile::energyData.energy = c.energy;
        Answer(EnterAnswer(true));
        MyProfile::EnterGame(true, false);
        Frames(40);
        EXPECT_EQ(PopupShown(PopupType::BuyEnergy), !c.sends);
        EXPECT_EQ(SentNames(), c.sends ? std::vector<std::string>{"enterGame"} : std::vector<std::string>{});
        // With 4 energy nothing is sent and the queued answer stays unused. It is removed here so
        // that it cannot answer a request of the next case.
        backend->executeCloudScript.script.clear();
    }
}

TEST_F(RunActionsTest, TheEntrySendsTheSelectedChapterAndHoldsTheOverlayUntilTheStageStarts) {
    // Keeps the request open, so the overlay can be checked while the answer is still outstanding.
    backend->HoldAnswers(true);
    Answer(EnterAnswer(true));
    MyProfile::EnterGame(true, false);
    Frames(1);
    ASSERT_EQ(SentNames(), std::vector<std::string>{"enterGame"});
    const engine::Json& sentParameters = sent().back().FunctionParameter;
    EXPECT_EQ(sentParameters["analytics"], (engine::Json{{"chapter", PlayerProfile::currentChapter()}}));
    // The chapter travels in the analytics only; the entry has no parameters of its own.
    EXPECT_EQ(LastParameters(), engine::Json::object());
    EXPECT_TRUE(WaitShown());

    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
    // The energy is applied as soon as the answer arrives, not after the wait that delays the
    // stage.
    EXPECT_EQ(PlayerProfile::energyData.energy, 12);
    EXPECT_TRUE(menu->shown()) << "the stage starts only after the 500 ms wait";
    EXPECT_TRUE(WaitShown());
    // Together with the two frames already stepped this passes the 500 ms wait by a small margin.
    StepSeconds(0.52);
    EXPECT_FALSE(menu->shown());
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(PlayerProfile::gameSecurity.key, "run-key");
}

TEST_F(RunActionsTest, OnlyAnEntryOutsideTheTutorialMarksTheBattleCallToAction) {
    struct Case {
        bool tutorial;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{true, {"enterGame"}}, Case{false, {"ftueCheck", "enterGame"}}}) {
        SCOPED_TRACE(c.tutorial);
        backend->executeCloudScript.requests.clear();
        PlayerProfile::ftueCheck["meta_battle"] = false;
        MyProfile::ResetServerActions();
        // Answers are taken in order and "ftueCheck" is sent first, so its answer must be queued
        // first. In the tutorial case no such request exists, and "enterGame" would take this
        // answer instead.
        if (!c.tutorial) Answer({{"success", true}});  // the first-run key's answer
        Answer(EnterAnswer(true));
        MyProfile::EnterGame(false, c.tutorial);
        Frames(5);
        EXPECT_EQ(SentNames(), c.calls);
        EXPECT_EQ(MyProfile::FTUEIsDone("meta_battle"), !c.tutorial);
    }
}

TEST_F(RunActionsTest, TheTutorialEntryShowsNoOverlayAndStartsNoStageYetResetsTheGainsAndStoresTheRun) {
    GameProgress::kills = 9;
    GameProgress::xp = 40;
    GameProgress::killer = EnemyType::Sniper;
    backend->HoldAnswers(true);
    Answer(EnterAnswer(true));
    MyProfile::EnterGame(false, true);
    Frames(1);
    EXPECT_FALSE(WaitShown());
    ASSERT_TRUE(backend->ReleaseNext());
    // Twice the start wait, so a stage or an overlay that was merely delayed would have appeared
    // by now.
    StepSeconds(1);
    EXPECT_FALSE(WaitShown());
    EXPECT_TRUE(menu->shown());
    EXPECT_EQ(GameProgress::kills, 0);
    EXPECT_EQ(GameProgress::xp, 0);
    EXPECT_EQ(GameProgress::killer, EnemyType::Sniper) << "the killer outlives a reset";
    EXPECT_EQ(PlayerProfile::gameSecurity.key, "run-key");
    EXPECT_EQ(PlayerProfile::gameSecurity.iterations, 3);
    EXPECT_EQ(PlayerProfile::gameSecurity.randomSeed, 77);
    EXPECT_TRUE(PlayerProfile::gameSecurity.canReviveForAds);
}

TEST_F(RunActionsTest, ARefusedEntryAppliesItsEnergyOnly) {
    GameProgress::kills = 9;
    // A copy of the key from before the call, since the refused answer must leave the stored one
    // as it is.
    const std::string key = PlayerProfile::gameSecurity.key;
    Answer(EnterAnswer(false));
    MyProfile::EnterGame(true, false);
    StepSeconds(1);
    EXPECT_EQ(PlayerProfile::energyData.energy, 12);
    // The gains are reset only by an accepted entry, so the 9 set above has to survive the
    // refusal.
    EXPECT_EQ(GameProgress::kills, 9);
    EXPECT_EQ(PlayerProfile::gameSecurity.key, key);
    EXPECT_TRUE(menu->shown());
    EXPECT_FALSE(WaitShown());
}

TEST_F(RunActionsTest, AQuitDuringTheStartWaitStartsNoStage) {
    Answer(EnterAnswer(true));
    MyProfile::EnterGame(true, false);
    // Enough for the answer to arrive, but far less than 500 ms, so the quit falls inside the
    // wait.
    Frames(2);
    engine::Application::SetIsPlaying(false);
    StepSeconds(1);
    // Restored only after the wait has run out; turning it back on earlier would let the stage
    // start. The flag is shared by the whole process, so later tests need it true again.
    engine::Application::SetIsPlaying(true);
    EXPECT_TRUE(menu->shown());
    // The overlay must go even though no stage starts.
    EXPECT_FALSE(WaitShown());
}

TEST_F(RunActionsTest, TheReportSendsTheChaptersExperienceFillsTheResultAndTheAnalytics) {
    const int chapter = PlayerProfile::currentChapter();
    // Every chapter has a different amount, so the reported number shows which entry was read.
    TitleData::xpPerChapter = {111, 222, 333, 444};
    GameProgress::xp = 999;  // what the run collected: not what it reports
    GameProgress::kills = 7;
    GameProgress::hearts = 2;
    GameProgress::collectedItems = {"weapon_ak47"};
    auto* abilities = engine::GameObject::Create("Abilities")->AddComponent<AbilitiesManager>();
    // Mixed-case names, because the analytics are expected to carry them in lower case.
    for (const char* name : {"DoubleShot", "XPBoost"}) {
        auto ability = std::make_shared<AbilityData>();
        ability->name = name;
        abilities->acquiredAbilities.push_back(ability);
    }
    const std::int64_t xpBefore = PlayerProfile::xp;
    backend->HoldAnswers(true);
    Answer(GameOverAnswer(true));
    MyProfile::GameOverCall();
    // Checked before any frame: saving begins with the call itself and lasts until the answer has
    // been handled.
    EXPECT_TRUE(GameProgress::saving);
    Frames(1);
    ASSERT_EQ(SentNames(), std::vector<std::string>{"gameOver"});
    const engine::Json& parameters = sent().back().FunctionParameter;
    // Each comparison counts as 1 or 0, so exactly the matching amount remains: for chapter 1 the
    // sum is 0 + 222 + 0 + 0 = 222.
    const int expectedXp = 111 * (chapter == 0) + 222 * (chapter == 1) + 333 * (chapter == 2) + 444 * (chapter == 3);
    EXPECT_EQ(parameters["xp"], expectedXp);
    EXPECT_EQ(parameters["chapter"], chapter);
    EXPECT_EQ(parameters["stage"], 0) << "no stage manager: stage 0";
    EXPECT_EQ(parameters["collectedItems"], "weapon_ak47");
    EXPECT_TRUE(parameters["hash"].is_string());
    // The result is filled before the answer arrives. Its current values come from the profile and
    // its new ones from the run being reported, so newStage is 0 here although the profile is at
    // stage 12.
    EXPECT_EQ(GameResult::currentXp, xpBefore);
    EXPECT_EQ(GameResult::newXp, xpBefore + expectedXp);
    EXPECT_EQ(GameResult::currentStage, 12);
    EXPECT_EQ(GameResult::newStage, 0);
    EXPECT_EQ(GameResult::currentChapter, 1);
    EXPECT_EQ(GameResult::newChapter, chapter);

    const engine::Json& analytics = parameters["analytics"];
    EXPECT_EQ(analytics["powerups"], (engine::Json{"doubleshot", "xpboost"}));
    EXPECT_EQ(analytics["kills"], 7);
    EXPECT_EQ(analytics["hearts"], 2);
    EXPECT_TRUE(analytics["enemies_by_stage"].is_array());
    EXPECT_EQ(analytics["killer_enemy"], "None") << "no death yet in this process";
    // The analytics record declares its entries in this order (a JSON object on the wire has none).
    std::vector<std::string> keys;
    // The fold over the comma operator visits the field descriptors from left to right, so the
    // names are collected in the order of declaration.
    std::apply([&](const auto&... field) { (keys.push_back(field.name), ...); },
               CloudFunctions::GameOver::Analytics::JsonFields());
    EXPECT_EQ(keys, (std::vector<std::string>{"powerups", "kills", "hearts", "enemies_by_stage", "killer_enemy"}));
    // The list above covers only the declared fields; the size also catches an extra entry added
    // to the object that was sent.
    EXPECT_EQ(analytics.size(), 5u);

    ASSERT_TRUE(backend->ReleaseNext());
    Frames(2);
    EXPECT_FALSE(GameProgress::saving);
    // The answer itself carries 1350 experience, which must not overwrite the figure computed for
    // the result.
    EXPECT_EQ(GameResult::newXp, xpBefore + expectedXp) << "the result keeps what was computed before sending";
}

TEST_F(RunActionsTest, AChapterPastTheExperienceTableReportsNoExperienceLogged) {
    // With an empty table every chapter lies past its end. The report must still go out, with 0
    // experience, and not be dropped.
    TitleData::xpPerChapter.clear();
    engine::LogCapture log;
    Answer(GameOverAnswer(false));
    MyProfile::GameOverCall();
    Frames(2);
    EXPECT_EQ(sent().back().FunctionParameter["xp"], 0);
    EXPECT_TRUE(log.ContainsError("experience table"));
}

TEST_F(RunActionsTest, AnAcceptedReportAppliesTheAnswerAndAStageUpAlsoTheProgress) {
    struct Case {
        bool stageUp;
        int stage;
        int chapter;
        std::size_t chapterRewards;
    };
    // Without a stage-up the profile keeps stage 12 and its two chapter rewards. With one it moves
    // to 14, and the answer's single reward replaces the list. The chapter is 1 either way.
    for (const Case& c : {Case{false, 12, 1, 2}, Case{true, 14, 1, 1}}) {
        SCOPED_TRACE(c.stageUp);
        // Loaded anew for each case, because the first report has already changed the balances and
        // added an item.
        ASSERT_TRUE(LoadProfile("profile_midgame.json"));
        const std::size_t itemsBefore = PlayerProfile::items.size();
        Answer(GameOverAnswer(c.stageUp));
        MyProfile::GameOverCall();
        Frames(2);
        EXPECT_FALSE(GameProgress::saving);
        EXPECT_EQ(PlayerProfile::stage, c.stage);
        EXPECT_EQ(PlayerProfile::chapter, c.chapter);
        EXPECT_EQ(PlayerProfile::chapterRewards.size(), c.chapterRewards);
        // The answer's total is stored as it is, not added to the old value, and it applies even
        // without a stage-up.
        EXPECT_EQ(PlayerProfile::xp, 1350);
        EXPECT_EQ(PlayerProfile::sc, 39900);
        EXPECT_EQ(PlayerProfile::hc, 2470);
        EXPECT_EQ(PlayerProfile::battles, 58);
        EXPECT_EQ(PlayerProfile::blueprints.backpack, 1);
        EXPECT_EQ(PlayerProfile::silverKey, 5) << "the report's keys are not applied";
        EXPECT_EQ(PlayerProfile::goldenKey, 2);
        // Stops the test on a wrong count, since the next lines rely on the last element being the
        // newly added item.
        ASSERT_EQ(PlayerProfile::items.size(), itemsBefore + 1);
        EXPECT_EQ(PlayerProfile::items.back().instanceId, "inst-new");
        EXPECT_TRUE(PlayerProfile::items.back().isNew);
    }
}

TEST_F(RunActionsTest, ARefusedReportChangesNothingAndEndsTheSaving) {
    const std::int64_t xp = PlayerProfile::xp;
    const int sc = PlayerProfile::sc;
    const std::size_t items = PlayerProfile::items.size();
    engine::Json refused = GameOverAnswer(true);
    // The error entry alone makes this a refusal: the rest of the answer is complete and even
    // claims a stage-up, yet none of it may be applied.
    refused["error"] = "hash mismatch";
    Answer(refused);
    MyProfile::GameOverCall();
    // Read after the call has computed it and before the answer is handled, to show that a refusal
    // does not take the result back.
    const std::int64_t newXp = GameResult::newXp;
    Frames(2);
    EXPECT_FALSE(GameProgress::saving);
    EXPECT_EQ(PlayerProfile::xp, xp);
    EXPECT_EQ(PlayerProfile::sc, sc);
    EXPECT_EQ(PlayerProfile::stage, 12);
    EXPECT_EQ(PlayerProfile::items.size(), items);
    EXPECT_EQ(GameResult::newXp, newXp);
}

TEST_F(RunActionsTest, TheHashOfAResumedRunDrawsFromAFreshGeneratorOfTheIssuedSeed) {
    // The run's generator has been drawn from; the report still hashes from the seed as issued.
    PlayerProfile::gameSecurity.random.NextInt();
    // The draws move the shared generator on. A report that hashed from it would use later numbers
    // than the fresh sequence behind the expected value below.
    PlayerProfile::gameSecurity.random.NextInt();
    Answer(GameOverAnswer(false));
    MyProfile::GameOverCall();
    Frames(2);
    engine::Json parameters = sent().back().FunctionParameter;
    const std::string hash = parameters["hash"].get<std::string>();
    const PlayerProfile::GameSecurity& security = PlayerProfile::gameSecurity;
    // Recomputed from the parameters actually sent and the stored seed, not the used generator, so
    // the two hashes agree only if the report also started from the seed.
    EXPECT_EQ(hash, GameOverHash::Compute(parameters, security.key, security.iterations, security.randomSeed));
}

}  // namespace
}  // namespace drennvale::testing
