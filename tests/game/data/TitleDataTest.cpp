/*
 * Checks how title data, a map from versioned keys to text, becomes the static tables and the
 * assets in AssetStore, and how lookups on them answer at their edges. SetTitleData picks entries
 * by key suffix, stops at the version gate and rejects the whole map when an entry is malformed.
 * Variant tables such as energyDataB are held back until SetABTest is called with the account's
 * segments. That call compares MyProfile::creationTime with each test's time, so the time has to
 * be set before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/GameObject.h"
#include "game/core/utilities/StringCompress.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
using testing::TitleFixture;
using Reward = Json::PlayerChapterReward;

// Title data is not installed up front here, so a test supplies its own map or writes the tables
// itself.
class TitleDataTest : public DataModelTest {};

TEST_F(TitleDataTest, KeysMatchTheVersionSuffixAtTheEndOnly) {
    struct Case {
        const char* key;
        bool applied;
    };
    // The suffix has to be the complete ending of the key. A longer number such as _12, trailing
    // text, or _1 in the middle of the key does not count.
    const Case cases[] = {
        {"energyData_1", true},   {"energyData_2", false},  {"energyData", false},
        {"energyData_12", false}, {"energyData_1x", false}, {"energy_1Data", false},
    };
    for (const Case& c : cases) {
        TitleData::Reset();
        // A key for another version is skipped and is not an error, so the call succeeds even when
        // nothing was applied.
        ASSERT_TRUE(TitleData::SetTitleData({{c.key, R"({"maxEnergy": 50})"}})) << c.key;
        EXPECT_EQ(TitleData::energyData.maxEnergy, c.applied ? 50 : 0) << c.key;
        EXPECT_TRUE(TitleData::ABTestData.empty()) << "a key without the suffix is not kept as a variant: " << c.key;
        EXPECT_TRUE(TitleData::loaded);
    }
}

TEST_F(TitleDataTest, ARecordReplacesTheWholeTable) {
    // Every field starts non-zero, so the ones missing from the record show whether they were kept
    // or cleared. They are cleared, unlike gameData, where fields not named keep their values.
    TitleData::energyData = {1, 2, 3, 4};
    ASSERT_TRUE(TitleData::SetTitleData({{"energyData_1", R"({"maxEnergy": 50})"}}));
    EXPECT_EQ(TitleData::energyData.maxEnergy, 50);
    EXPECT_EQ(TitleData::energyData.rechageDuration, 0);
    EXPECT_EQ(TitleData::energyData.refillCost, 0);
    EXPECT_EQ(TitleData::energyData.refillAmount, 0);
}

TEST_F(TitleDataTest, VersionGate) {
    struct Case {
        int android;
        bool outdated;
    };
    // The app counts as version 1 here: a required version of 0 or 1 lets it pass, and 2 makes it
    // outdated. The ios value of 9 would block each case if it were read on this platform.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        testing::ResetDataModel();
        auto* monitor = engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>();
        engine::GameObject* screen = engine::GameObject::Create("NewVersion");
        // Starts hidden, so that finding it active later can be put down to the gate.
        screen->SetActive(false);
        monitor->screens = {screen};
        ConnectionStatus::connected = true;  // the monitor online, as after a status check

        // The keys stand in alphabetical order too, so energyData_1 is handled before the gate and
        // levelTable_1 after it. The gate's own key carries no version suffix.
        const TitleData::TitleMap map = {
            {"energyData_1", R"({"maxEnergy": 50})"},
            {"forceUpdate", R"({"android": )" + std::to_string(c.android) + R"(, "ios": 9})"},
            {"levelTable_1", R"({"levelTable": [0, 10]})"},
        };
        EXPECT_EQ(TitleData::SetTitleData(map), !c.outdated) << c.android;
        EXPECT_EQ(TitleData::loaded, !c.outdated);
        EXPECT_EQ(TitleData::energyData.maxEnergy, 50) << "entries before the gate stay applied";
        // Five is the size of the default table, still in place when the gate stopped the call.
        // The map's own table has two entries.
        EXPECT_EQ(TitleData::levelTable.size(), c.outdated ? 5u : 2u) << "entries after the gate";
        EXPECT_EQ(ConnectionStatus::connected, !c.outdated);
        EXPECT_EQ(monitor->newVersionExist, c.outdated);
        EXPECT_EQ(screen->activeSelf(), c.outdated);
        engine::Object::DestroyImmediate(monitor->gameObject());
    }
}

TEST_F(TitleDataTest, TheFixtureAppliesEveryTable) {
    ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
    EXPECT_TRUE(TitleData::loaded);
    EXPECT_EQ(TitleData::cloudscriptVersion, 3);
    EXPECT_EQ(TitleData::rewardedVideoData.energyDailyCap, 5);
    EXPECT_EQ(TitleData::rewardedVideoData.waitAmount, 3600000);
    EXPECT_EQ(TitleData::energyData.rechageDuration, 300000);
    EXPECT_EQ(TitleData::energyData.maxEnergy, 30);
    EXPECT_EQ(TitleData::upgradesData.bpCost.size(), 20u);
    EXPECT_EQ(TitleData::cratesData.golden.price, (std::vector<int>{60, 120, 240}));
    EXPECT_EQ(TitleData::progressRewards.chapter.size(), 2u);
    EXPECT_EQ(TitleData::xpPerChapter[8], 500);
    EXPECT_EQ(TitleData::timeRewardData.minTime, 3600000);
    EXPECT_EQ(TitleData::timeRewardData.blueprintMaxTime, 1800);
    EXPECT_EQ(TitleData::skillsData.stats.size(), 9u);
    EXPECT_EQ(TitleData::skillsData.levelRequirement.size(), 20u);
    EXPECT_EQ(TitleData::levelTable.back(), 5500);
    ASSERT_EQ(TitleData::segmentsTitleDataKeys.count("SegmentB"), 1u);
    EXPECT_EQ(TitleData::segmentsTitleDataKeys["SegmentB"].time, 1700000000000);
    // Variants are stored under the key without its version suffix, which is the form that the
    // tests' key lists use.
    EXPECT_EQ(TitleData::ABTestData.count("energyDataB"), 1u);
    EXPECT_EQ(TitleData::abilitiesData.count("FireRate"), 1u);

    AssetManager& store = AssetStore::Get();
    EXPECT_EQ(store.gameData->stagesPerLevel, 5);
    EXPECT_EQ(store.gameData->heartHealAmount, 60);
    EXPECT_FLOAT_EQ(store.gameData->shieldTime, assets->gameData->shieldTime) << "fields not named keep their values";
    EXPECT_EQ(store.chapters[0]->chapterName, "Harbor");
    EXPECT_EQ(store.dailyRewardData->rewards.size(), 7u);
    ASSERT_EQ(store.enemyData.size(), 2u);
    EXPECT_EQ(store.enemyData[0].size(), 2u);
    // The first argument is the chapter, so enemy values can differ from one chapter to the next.
    EXPECT_EQ(store.GetEnemyData(1, EnemyType::Soldier)->hp, 180);
    EXPECT_EQ(store.stages.size(), 2u);
}

// The table the stage compressor makes: "chapterNN/<asset name>" to the layout's JSON text.
std::string CompressedStages(const AssetManager& store) {
    engine::OrderedJson table = engine::OrderedJson::object();
    for (std::size_t c = 0; c < store.stages.size(); ++c) {
        // Pads the chapter to two digits: 3 gives chapter03/ and 12 gives chapter12/.
        const std::string chapter = std::string(c < 10 ? "chapter0" : "chapter") + std::to_string(c) + "/";
        // The key holds the chapter and the layout's name but no stage number. The reader has to
        // work the stage out from the name, and a stage without layouts leaves no trace in the
        // table.
        for (const auto& variants : store.stages[c])
            for (const auto& layout : variants) table[chapter + layout->name] = layout->ToJson();
    }
    return StringCompress::Compress(engine::DumpJson(table));
}

// Flattens the stages into text so that two sets can be compared by content and not by pointer. An
// empty stage adds no line, but the stage index of the lines after it still shows the gap.
std::vector<std::string> Describe(const AssetManager& store) {
    std::vector<std::string> out;
    for (std::size_t c = 0; c < store.stages.size(); ++c)
        for (std::size_t s = 0; s < store.stages[c].size(); ++s)
            for (const auto& layout : store.stages[c][s])
                out.push_back(std::to_string(c) + "/" + std::to_string(s) + "/" + layout->name + ":" +
                              layout->ToJson());
    return out;
}

TEST_F(TitleDataTest, CompressedStagesRoundTrip) {
    const std::vector<std::string> builtIn = Describe(*assets);
    // Two empty lists would compare as equal, so the round trip would prove nothing without
    // stages.
    ASSERT_FALSE(builtIn.empty());
    // Empty stage 2 of chapter 1 and the "b" variant survive the trip.
    ASSERT_TRUE(TitleData::SetTitleData({{"stages_1", CompressedStages(*assets)}}));
    EXPECT_EQ(Describe(AssetStore::Get()), builtIn);

    // The fixture's table was made by the compressor from the same folder.
    AssetStore::Get().stages.clear();
    // The stages were cleared first, so the comparison below cannot pass on what the earlier load
    // left behind.
    ASSERT_TRUE(TitleData::SetTitleData({{"stages_1", TitleFixture().at("stages_1")}}));
    EXPECT_EQ(Describe(AssetStore::Get()), builtIn);
}

TEST_F(TitleDataTest, ABadEntryKeepsThePreviousConfiguration) {
    ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
    const auto stages = AssetStore::Get().stages;
    const std::string goodEnergy = R"({"maxEnergy": 99})";
    // Covers numbers that are not whole or missing, wrong field types, broken JSON and text that
    // does not decode. In the enemy table, each value must itself be JSON text and each key needs
    // a chapter number. An A/B test must list its keys in an array, even when there is just one.
    const std::pair<const char*, std::string> bad[] = {
        {"cloudscriptVersion_1", "abc"},
        {"cloudscriptVersion_1", "3.5"},
        {"cloudscriptVersion_1", ""},
        {"skillsData_1", R"({"cost": "many"})"},
        {"levelTable_1", "{not json"},
        {"stages_1", "***not base64***"},
        {"stages_1", StringCompress::Compress("[1, 2]")},
        {"enemies_1", R"({"chapter00/Soldier": {"hp": 1}})"},
        {"enemies_1", R"({"ch/Soldier": "{}"})"},
        {"gameData_1", R"({"stagesPerLevel": "five"})"},
        {"ABTest_1", R"({"SegmentB": {"key": "energyDataB"}})"},
    };
    for (const auto& [key, text] : bad) {
        engine::LogCapture capture;
        // The bad entry comes after a good one: neither is installed.
        EXPECT_FALSE(TitleData::SetTitleData({{"energyData_1", goodEnergy}, {key, text}})) << key << " " << text;
        EXPECT_TRUE(TitleData::loaded) << "a failed call keeps the flag the first one set: " << key;
        // The good entry asked for 99, but the fixture's 30 stays: entries are installed together
        // or not at all. The version gate differs, since entries ahead of it remain applied.
        EXPECT_EQ(TitleData::energyData.maxEnergy, 30) << key;
        EXPECT_EQ(TitleData::cloudscriptVersion, 3) << key;
        EXPECT_EQ(TitleData::segmentsTitleDataKeys.count("SegmentB"), 1u) << key;
        // Compares the layout pointers, so even stages rebuilt with equal content would fail here.
        EXPECT_EQ(AssetStore::Get().stages, stages) << key;
        EXPECT_EQ(AssetStore::Get().gameData->stagesPerLevel, 5) << key;
        EXPECT_TRUE(capture.ContainsError(std::string("entry \"") + key + "\" is malformed")) << key;
    }
}

// Segments are applied in the order given, so the last one that touches a table decides its
// content. An empty key, a test without keys and a segment without a test are passed over.
TEST_F(TitleDataTest, VariantsFollowTheOrderOfTheSegments) {
    const TitleData::TitleMap map = {
        {"ABTest_1",
         R"({"SegA": {"key": ["skillsDataA"], "time": 1000}, "SegB": {"key": ["", "skillsDataB"], "time": 2000},
                        "Late": {"key": ["energyDataL"], "time": 9000}, "NoKeys": {"time": 0}})"},
        {"skillsDataA_1", R"({"stats": [{"values": [1]}]})"},
        {"skillsDataB_1", R"({"stats": [{"values": [2]}]})"},
        {"energyDataL_1", R"({"maxEnergy": 7})"},
    };
    ASSERT_TRUE(TitleData::SetTitleData(map));
    // The three variant tables wait here unapplied. ABTest_1 is not among them, as it describes
    // the tests.
    ASSERT_EQ(TitleData::ABTestData.size(), 3u);
    // Later than the times of SegA and SegB (1000 and 2000) but earlier than that of Late (9000),
    // so Late is left out.
    MyProfile::creationTime = 5000;

    TitleData::SetABTest({"SegA", "SegB", "Late", "NoKeys", "Unknown"});
    EXPECT_EQ(TitleData::skillsData.GetSkillStat(SkillType::Vitality, 0), 2) << "the later segment wins";
    EXPECT_EQ(TitleData::energyData.maxEnergy, 0) << "an account older than the test takes no part";

    // The same two segments in reverse order: now SegA comes last and its value 1 stands.
    TitleData::SetABTest({"SegB", "SegA"});
    EXPECT_EQ(TitleData::skillsData.GetSkillStat(SkillType::Vitality, 0), 1);

    MyProfile::creationTime = 9000;
    TitleData::SetABTest({"Late"});
    EXPECT_EQ(TitleData::energyData.maxEnergy, 7) << "created exactly at the test's time";
}

// One segment changes three different tables in a single call. Its time of 0 lets the account in
// without setting a creation time.
TEST_F(TitleDataTest, OneSegmentAppliesEveryVariantItLists) {
    ASSERT_TRUE(TitleData::SetTitleData(
        {{"ABTest_1", R"({"S": {"key": ["energyDataB", "skillsDataB", "upgradeDataB"], "time": 0}})"},
         {"energyDataB_1", R"({"maxEnergy": 45})"},
         {"skillsDataB_1", R"({"stats": [{"values": [6]}]})"},
         {"upgradeDataB_1", R"({"bpCost": [3]})"}}));
    TitleData::SetABTest({"S"});
    EXPECT_EQ(TitleData::energyData.maxEnergy, 45);
    EXPECT_EQ(TitleData::skillsData.GetSkillStat(SkillType::Vitality, 0), 6);
    EXPECT_EQ(TitleData::upgradesData.bpCost, std::vector<int>{3});
    EXPECT_EQ(TitleData::segmentsTitleDataKeys.count("S"), 1u) << "applying variants keeps the tests";
    EXPECT_EQ(TitleData::ABTestData.size(), 3u);
}

TEST_F(TitleDataTest, TheFixtureVariantReplacesTheEnergyTable) {
    ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
    // Exactly the time of the fixture's test, which is enough to take part.
    MyProfile::creationTime = 1700000000000;
    TitleData::SetABTest({"SegmentB"});
    EXPECT_EQ(TitleData::energyData.maxEnergy, 40);
    // The variant is a complete record of its own, so the recharge duration changes from 300000
    // along with the maximum.
    EXPECT_EQ(TitleData::energyData.rechageDuration, 240000);
}

TEST_F(TitleDataTest, MalformedVariantIsSkipped) {
    // Broken variant text does not make this call fail, because variants are kept as text and read
    // only when a segment uses them.
    ASSERT_TRUE(TitleData::SetTitleData({{"ABTest_1", R"({"S": {"key": ["energyDataB", "skillsDataB"], "time": 0}})"},
                                         {"energyDataB_1", "{broken"},
                                         {"skillsDataB_1", R"({"stats": [{"values": [4]}]})"}}));
    // Starts after the load, so the error it finds comes from applying the variant.
    engine::LogCapture capture;
    TitleData::SetABTest({"S"});
    EXPECT_TRUE(capture.ContainsError("A/B variant \"energyDataB\""));
    // The broken variant is listed first, so this value shows that the remaining ones are still
    // applied.
    EXPECT_EQ(TitleData::skillsData.GetSkillStat(SkillType::Vitality, 0), 4);
}

// The level is the index of the last threshold that is not above the xp. With {0, 100, 300}, 99
// gives 0 and 300 gives 2. Values below the first threshold give 0, values past the end give the
// last index, and an empty table gives 0.
TEST_F(TitleDataTest, LevelLookup) {
    struct Case {
        std::vector<std::int64_t> table;
        std::int64_t xp;
        int level;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, 3, 3},
        {{0, 1, 2, 3, 4}, 100, 4},
        {{0, 1, 2, 3, 4}, -5, 0},
        {{0, 100, 300}, 99, 0},
        {{0, 100, 300}, 300, 2},
        {{}, 50, 0},
        {{0, 3000000000, 6000000000}, 5999999999, 1},
    };
    for (const Case& c : cases) {
        TitleData::levelTable = c.table;
        EXPECT_EQ(TitleData::GetLevel(c.xp), c.level) << c.xp;
    }
}

TEST_F(TitleDataTest, ProgressRewardLookups) {
    ASSERT_TRUE(TitleData::SetTitleData({{"progressRewards_1", R"({"chapter": [
        {"data": [{"stage": 10}, {"stage": 20}, {"stage": 30}]},
        {"data": []},
        {"data": [{"stage": 5}, {"stage": 15}]}]})"}}));
    const auto& rewards = TitleData::progressRewards;
    // The stage of the chapter's last reward. An empty chapter, one past the table and a negative
    // one all answer -1.
    EXPECT_EQ(rewards.GetMaxStage(0), 30);
    EXPECT_EQ(rewards.GetMaxStage(1), -1);
    EXPECT_EQ(rewards.GetMaxStage(3), -1);
    EXPECT_EQ(rewards.GetMaxStage(-1), -1);
    // Finds the first reward stage strictly above the given one, so 20 leads to 30. When none is
    // left, or the chapter does not exist, the answer is 50.
    EXPECT_EQ(rewards.GetNextStage(0, 20), 30);
    EXPECT_EQ(rewards.GetNextStage(0, 30), 50);
    EXPECT_EQ(rewards.GetNextStage(0, 0), 10);
    EXPECT_EQ(rewards.GetNextStage(9, 0), 50);

    using Opt = std::optional<Reward>;
    struct Case {
        const char* what;
        Opt actual;
        Opt expected;
    };
    // GetCurrentReward takes a chapter and a stage, while the prev and next lookups take a chapter
    // and a reward index. From stage 15 in chapter 0 the next goal is stage 20, which is index 1.
    // Past the last reward, current stays on that reward, whereas next has no value. A starting
    // position that does not exist gives no value in prev and next.
    const Case cases[] = {
        {"current (0, 15)", rewards.GetCurrentReward(0, 15), Reward{0, 1}},
        {"current (0, 30): next chapter with rewards", rewards.GetCurrentReward(0, 30), Reward{2, 0}},
        {"current (2, 15): past the end", rewards.GetCurrentReward(2, 15), Reward{2, 1}},
        {"current (7, 0): past the table", rewards.GetCurrentReward(7, 0), Reward{2, 1}},
        {"prev (0, 2)", rewards.GetPrevReward(0, 2), Reward{0, 1}},
        {"prev (2, 0): over the empty chapter", rewards.GetPrevReward(2, 0), Reward{0, 2}},
        {"prev (0, 0)", rewards.GetPrevReward(0, 0), std::nullopt},
        {"prev (0, 9)", rewards.GetPrevReward(0, 9), std::nullopt},
        {"prev (5, 1)", rewards.GetPrevReward(5, 1), std::nullopt},
        {"next (0, 1)", rewards.GetNextReward(0, 1), Reward{0, 2}},
        {"next (0, 2): over the empty chapter", rewards.GetNextReward(0, 2), Reward{2, 0}},
        {"next (2, 1)", rewards.GetNextReward(2, 1), std::nullopt},
        {"next (-1, 0)", rewards.GetNextReward(-1, 0), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(rewards.Find({0, 2})->stage, 30);
    // Chapter 0 has indices 0 to 2, so 3 is just past the end and gives a null pointer that
    // callers must check.
    EXPECT_EQ(rewards.Find({0, 3}), nullptr);

    // With no rewards at all there is no last reward to fall back on, so current has no value
    // either.
    TitleData::progressRewards = {};
    EXPECT_EQ(TitleData::progressRewards.GetCurrentReward(0, 0), std::nullopt);
}

// Lethal has five values, for levels 0 to 4. A level above that uses the last value, while a
// negative level or an unknown skill gives 0. The highest level of an unknown skill is reported as
// 1 and not 0.
TEST_F(TitleDataTest, SkillLookups) {
    ASSERT_TRUE(TitleData::SetTitleData(testing::TitleFixture()));
    const auto& skills = TitleData::skillsData;
    EXPECT_EQ(skills.GetSkillStat(SkillType::Lethal, 0), 2);
    EXPECT_EQ(skills.GetSkillStat(SkillType::Lethal, 4), 10);
    EXPECT_EQ(skills.GetSkillStat(SkillType::Lethal, 99), 10);
    EXPECT_EQ(skills.GetSkillStat(SkillType::None, 0), 0);
    EXPECT_EQ(skills.GetSkillStat(SkillType::Lethal, -1), 0);
    EXPECT_EQ(skills.GetSkillStat(static_cast<SkillType>(12), 0), 0);
    EXPECT_EQ(skills.GetSkillMaxLevel(SkillType::Lethal), 4);
    EXPECT_EQ(skills.GetSkillMaxLevel(SkillType::None), 1);
    EXPECT_EQ(skills.GetSkillMaxLevel(static_cast<SkillType>(12)), 1);
}

TEST_F(TitleDataTest, DestroyingTheServiceClearsLoaded) {
    // The first component is the service. The second finds it in place and removes itself, which
    // must not count as the service going away.
    auto* service = engine::GameObject::Create("TitleData")->AddComponent<TitleData>();
    auto* duplicate = engine::GameObject::Create("TitleData copy")->AddComponent<TitleData>();
    (void)duplicate;  // destroys itself on waking
    // An empty map is a valid answer and still sets the flag.
    ASSERT_TRUE(TitleData::SetTitleData({}));
    EXPECT_TRUE(TitleData::loaded) << "a duplicate's destruction keeps the flag";
    // Destroys at once and not at the end of a frame, so the flag can be checked on the next line.
    engine::Object::DestroyImmediate(service->gameObject());
    EXPECT_FALSE(TitleData::loaded);
}

}  // namespace
}  // namespace drennvale
