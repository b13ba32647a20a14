/*
 * Checks the progress of a run held in static fields: its JSON record, its storage in the
 * preferences, its restoring, and the parameters sent at game over. Most tests set the static
 * fields or a SavedGame, call one operation, and read back the fields, the text or the stored
 * preference. As that state outlives a test, the fixture resets it on both sides. The last part
 * checks the new-best rule on GameResult, whose four inputs each case sets itself, so it needs no
 * fixture.
 */
#include "game/stage/GameProgress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/world/Engine.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {
namespace {

class GameProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerProfile::Reset();
        GameProgress::Reset();
        // Reset leaves these two as they are, which a test below relies on, so they have to be put
        // back by hand or a value from an earlier test would carry over.
        GameProgress::saving = false;
        GameProgress::killer = EnemyType::None;
    }
    void TearDown() override {
        PlayerProfile::Reset();
        GameProgress::Reset();
    }

    // A record with different values in most fields, so that two swapped fields show up in the
    // text. BP has five entries, the length the reader accepts when the key is given.
    static GameProgress::SavedGame Known() {
        GameProgress::SavedGame saved;
        saved.SC = 12;
        saved.xp = 64;
        saved.HC = 0;
        saved.BP = {1, 0, 2, 0, 3};
        saved.collectedItems = {"weapon_ak47", "armor_vest"};
        saved.stage = 2;
        saved.chapter = 1;
        saved.abilities = {"AbilityHP", "AbilityCrit"};
        saved.hp = 480;
        saved.kills = 9;
        saved.hearts = 1;
        return saved;
    }

    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
};

TEST_F(GameProgressTest, AKnownRecordIsStoredAsCompactJsonInFieldOrderAndReadsBack) {
    const std::string text = GameProgress::ToJson(Known());
    EXPECT_EQ(text,
              R"({"SC":12,"xp":64,"HC":0,"BP":[1,0,2,0,3],"collectedItems":["weapon_ak47","armor_vest"],"stage":2,)"
              R"("chapter":1,"abilities":["AbilityHP","AbilityCrit"],"hp":480,"tutorial":false,"kills":9,"hearts":1})");
    // Compares the second text with the first instead of comparing fields, so a field lost or
    // altered on reading shows as a difference.
    const auto back = GameProgress::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(GameProgress::ToJson(*back), text);
    EXPECT_EQ(GameProgress::ToJson(GameProgress::SavedGame{}),
              R"({"SC":0,"xp":0,"HC":0,"BP":[],"collectedItems":[],"stage":0,"chapter":0,"abilities":[],"hp":0,)"
              R"("tutorial":false,"kills":0,"hearts":0})");
}

TEST_F(GameProgressTest, MissingKeysReadAsZeroAndExtraKeysAreIgnored) {
    // Leaves out the currencies, blueprints and abilities, and adds a nested object under an
    // unknown key. An absent BP reads as an empty list and is accepted, unlike one of the wrong
    // length.
    const auto saved = GameProgress::FromJson(R"({"stage":3,"chapter":1,"hp":200,"future":{"a":1},"tutorial":true})");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stage, 3);
    EXPECT_EQ(saved->hp, 200);
    EXPECT_TRUE(saved->abilities.empty());
    EXPECT_TRUE(saved->BP.empty());
    EXPECT_EQ(saved->SC, 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
struct BadText {
    const char* name;
    const char* text;
};

class SavedGameRefusedTest : public GameProgressTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(SavedGameRefusedTest, ATextNoRunCanHoldReadsAsNoSavedRun) {
    EXPECT_FALSE(GameProgress::FromJson(GetParam().text)) << GetParam().text;
}

// The refusals cover syntax, types and values: "Array" is valid JSON but not an object, and
// "ShortBlueprints" gives two counts where five are needed.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedGameRefusedTest,
    ::testing::Values(BadText{"NotJson", "{\"stage\":"}, BadText{"WrongType", R"({"stage":"two"})"},
                      BadText{"NegativeStage", R"({"stage":-1})"}, BadText{"NegativeChapter", R"({"chapter":-2})"},
                      BadText{"NegativeHp", R"({"hp":-5})"}, BadText{"ShortBlueprints", R"({"BP":[1,2]})"},
                      BadText{"EmptyAbility", R"({"abilities":["AbilityHP",""]})"}, BadText{"Array", "[1,2]"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST_F(GameProgressTest, SavingNeedsALoadedProfileAndAStageNotBelowZero) {
    // The stage is valid here, so it is the unloaded profile alone that stops the write. The next
    // call turns this round, with a loaded profile and stage -1.
    GameProgress::SaveGame(1);
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    PlayerProfile::loaded = true;
    GameProgress::SaveGame(-1);
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::saved_game));
    GameProgress::SC = 7;
    GameProgress::kills = 3;
    // Zero is the lowest stage that is saved. The currency and kills are taken from the static
    // fields, and all five blueprint counts are written though none was set.
    GameProgress::SaveGame(0);
    const auto stored = GameProgress::FromJson(PrefsWrapper::GetString(PrefKeys::saved_game));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stage, 0);
    EXPECT_EQ(stored->SC, 7);
    EXPECT_EQ(stored->kills, 3);
    EXPECT_EQ(stored->BP.size(), 5u);
}

TEST_F(GameProgressTest, ACorruptStoredRunGivesNoSavedRunAndStaysInPlace) {
    PlayerProfile::loaded = true;
    PrefsWrapper::SetString(PrefKeys::saved_game, "{not json");
    // Reading a broken text yields nothing but does not remove it; the key goes only with the
    // explicit delete below.
    EXPECT_FALSE(GameProgress::GetSavedGame());
    EXPECT_EQ(PrefsWrapper::GetString(PrefKeys::saved_game), "{not json");
    GameProgress::DeleteSavedGame();
    EXPECT_FALSE(PrefsWrapper::HasKey(PrefKeys::saved_game));
}

TEST_F(GameProgressTest, RestoringTakesTheGainsButNeverHardCurrency) {
    GameProgress::SavedGame saved = Known();
    // Known() has no hard currency, so a nonzero amount is put in to show that it is dropped: HC
    // stays 0 while the 12 SC and 64 xp come through.
    saved.HC = 500;
    GameProgress::RestoreFromSaved(saved);
    EXPECT_EQ(GameProgress::HC, 0);
    EXPECT_EQ(GameProgress::SC, 12);
    EXPECT_EQ(GameProgress::xp, 64);
    EXPECT_EQ(GameProgress::BP[4], 3);
    EXPECT_EQ(GameProgress::collectedItems.size(), 2u);
    EXPECT_EQ(GameProgress::kills, 9);
    EXPECT_EQ(GameProgress::hearts, 1);
    EXPECT_EQ(GameProgress::stage, 0);  // stage and chapter are the game-over action's
}

TEST_F(GameProgressTest, ResetKeepsTheRequestFlagAndTheLastKiller) {
    GameProgress::saving = true;
    GameProgress::killer = EnemyType::Sniper;
    GameProgress::BP[2] = 4;
    GameProgress::hearts = 2;
    GameProgress::Reset();
    EXPECT_TRUE(GameProgress::saving);
    EXPECT_EQ(GameProgress::killer, EnemyType::Sniper);
    EXPECT_EQ(GameProgress::BP[2], 0);
    EXPECT_EQ(GameProgress::hearts, 0);
}

TEST_F(GameProgressTest, TheGameOverParametersComeInTheServersOrder) {
    EXPECT_EQ(engine::DumpJson(GameProgress::ToDictionary()),
              R"({"SC":0,"xp":0,"HC":0,"WB":0,"AB":0,"HB":0,"BB":0,"TB":0,"stage":0,"chapter":0,"collectedItems":""})");
    GameProgress::SC = 5;
    GameProgress::xp = 25;
    // The five counts go out under their own keys in list order, WB, AB, HB, BB and TB, and the
    // item names are joined by commas. With no items the value is an empty string, not a missing
    // key.
    GameProgress::BP = {1, 2, 3, 4, 5};
    GameProgress::stage = 3;
    GameProgress::chapter = 1;
    GameProgress::collectedItems = {"a", "b"};
    EXPECT_EQ(
        engine::DumpJson(GameProgress::ToDictionary()),
        R"({"SC":5,"xp":25,"HC":0,"WB":1,"AB":2,"HB":3,"BB":4,"TB":5,"stage":3,"chapter":1,"collectedItems":"a,b"})");
}

struct BestCase {
    int currentStage, newStage, currentChapter, newChapter;
    bool best;
};

class NewBestTest : public ::testing::TestWithParam<BestCase> {};

TEST_P(NewBestTest, ANewBestIsAStageBeyondTheBestInAChapterNotBelowIt) {
    const BestCase& c = GetParam();
    GameResult::currentStage = c.currentStage;
    GameResult::newStage = c.newStage;
    GameResult::currentChapter = c.currentChapter;
    GameResult::newChapter = c.newChapter;
    EXPECT_EQ(GameResult::NewBest(), c.best);
}

// Both conditions must hold. Stage 5 against 2 fails because chapter 0 is below 1, stage 3 against
// 4 fails in spite of a higher chapter, and an equal stage is no new best.
INSTANTIATE_TEST_SUITE_P(Cases, NewBestTest,
                         ::testing::Values(BestCase{2, 3, 0, 0, true}, BestCase{3, 3, 0, 0, false},
                                           BestCase{2, 5, 1, 0, false}, BestCase{2, 3, 0, 1, true},
                                           BestCase{4, 3, 0, 1, false}));

}  // namespace
}  // namespace drennvale
