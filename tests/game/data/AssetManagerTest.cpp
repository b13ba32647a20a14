/*
 * Runs the asset store against small JSON folders written to the temp directory, so the expected
 * values come from files the test itself wrote. The tests write stages, enemies or items, call
 * Load on a local store and read its public containers; the last one goes through Instance
 * instead. The remote tests then pass JSON text to the store and check both what was replaced and
 * what older pointers still read. SetUp points the process-wide Resources root at the folder and
 * TearDown puts it back, so files have to be written before Load. A LogCapture is created just
 * ahead of the calls whose errors are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/data/ArmorItemData.h"
#include "game/data/AssetManager.h"
#include "game/data/HelmetItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {
namespace {

namespace fs = std::filesystem;

// A resource folder of its own per test.
class AssetManagerTest : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so tests with different names share no
    // files. Removing it first clears whatever an interrupted earlier run left behind, since
    // TearDown would not have run then.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Root = fs::temp_directory_path() / ("drenn_assets_" + std::string(info->name()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        // An empty manifest and empty objects fill in for the assets with fixed names, so a test
        // that writes just stages and enemies can still load without a logged error. BaseAssets
        // later overwrites three of them with real values.
        Write("manifest", R"({"sprites": [], "clips": [], "models": []})");
        for (const char* asset : {"GameData", "DailyRewardData", "SpritesData", "ColorsData", "tutorial"}) {
            Write(asset, "{}");
        }
        engine::Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        engine::Resources::ResetRoot();
        fs::remove_all(m_Root);
    }

    // Missing parent folders are created, so a path such as Items/weapon_ak47 works in a new root.
    // The stream is a temporary that closes the file at the end of its statement, before the cache
    // is cleared. Clearing matters when a file is written twice, as GameData is: a cached parse of
    // the first text must not be served for the second.
    void Write(const std::string& path, const std::string& json) {
        const fs::path file = m_Root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
        engine::Resources::ClearCache();
    }
    // Stage(0, "stage03b", 2) writes Stages/chapter00/stage03b.json with one enemy entry whose
    // spawnCount is 2. The zero before the chapter number is fixed text, so the folder name has
    // two digits for chapters 0 to 9 only.
    void Stage(int chapter, const std::string& name, int soldiers = 1) {
        Write("Stages/chapter0" + std::to_string(chapter) + "/" + name,
              R"({"enemiesData": [{"eType": 1, "spawnCount": )" + std::to_string(soldiers) + "}]}");
    }
    // The JSON holds no name: the tests expect the definition to take its name from the file. Two
    // files can therefore share a type, as Soldier and SoldierElite do, and still be told apart.
    void Enemy(int chapter, const std::string& name, int type, bool isOverride = false) {
        Write("Enemies/chapter0" + std::to_string(chapter) + "/" + name, R"({"type": )" + std::to_string(type) +
                                                                             R"(, "hp": 100, "isAndOverride": )" +
                                                                             (isOverride ? "true" : "false") + "}");
    }
    // The lookup tests depend on details here: two weapons share weaponType 2, and weapon_unlisted
    // has no backendData and so no class word. Five items are written, the number the item tests
    // count.
    void BaseAssets() {
        Write("GameData", R"({"XPLevels": [100, 200], "stagesPerLevel": 8, "shieldTime": 6})");
        Write("DailyRewardData", R"({"rewards": [{"HC": 10}, {"energy": 5}]})");
        Write("Chapters/chapter00", R"({"chapterName": "One"})");
        Write("Chapters/chapter01", R"({"chapterName": "Two"})");
        Write("tutorial", R"({"chapterName": "Training"})");
        Write("Items/weapon_ak47", R"({"type": 0, "weaponType": 2, "stat_base": [24], "magSize": 30,
                                       "backendData": {"ItemClass": "weapon"}})");
        Write("Items/weapon_ak47_gold", R"({"type": 0, "weaponType": 2, "backendData": {"ItemClass": "weapon"}})");
        Write("Items/weapon_unlisted", R"({"type": 0, "weaponType": 5})");
        Write("Items/armor_plate", R"({"type": 1, "resistanceType": 1, "resistanceAmount": 0.1,
                                       "backendData": {"ItemClass": "armor"}})");
        Write("Items/helmet_combat", R"({"type": 2, "backendData": {"ItemClass": "helmet"}})");
    }

    fs::path m_Root;
};

// With folders 0 to 3 and 5 on disk, probing ends at the missing chapter 4 and both lists have
// four entries. A missing folder is the normal end of the search, so it must not log an error.
TEST_F(AssetManagerTest, StageFoldersUpToTheFirstMissingOneAreChapters) {
    for (int chapter = 0; chapter < 4; ++chapter) {
        Stage(chapter, "stage00");
        Enemy(chapter, "Soldier", 1);
    }
    Stage(5, "stage00");  // after the gap: not loaded
    engine::LogCapture capture;
    AssetManager store;
    store.Load();
    EXPECT_EQ(store.stages.size(), 4u);
    EXPECT_EQ(store.enemyData.size(), 4u);
    EXPECT_EQ(store.enemyData[3].size(), 1u);
    EXPECT_TRUE(capture.Errors().empty());
}

// The digits in the asset name are the slot: stage03 goes to slot 3, and slots 1 and 2, which have
// no file, are kept as empty lists so that indexes still match names. A letter after the digits
// adds a variant to the same slot, so stage03b is slot 3, variant 1. Chapter 1 has just stage02,
// which gives three slots, the first two empty.
TEST_F(AssetManagerTest, StageIndexGivesVariantsAndGaps) {
    Stage(0, "stage00");
    Stage(0, "stage03", 1);
    Stage(0, "stage03b", 2);
    Stage(1, "stage02");
    Enemy(0, "Soldier", 1);
    Enemy(1, "Soldier", 1);
    AssetManager store;
    store.Load();
    ASSERT_EQ(store.stages.size(), 2u);
    ASSERT_EQ(store.stages[0].size(), 4u);
    EXPECT_EQ(store.stages[0][0].size(), 1u);
    EXPECT_TRUE(store.stages[0][1].empty());
    EXPECT_TRUE(store.stages[0][2].empty());
    ASSERT_EQ(store.stages[0][3].size(), 2u);
    EXPECT_EQ(store.stages[0][3][0]->name, "stage03");
    EXPECT_EQ(store.stages[0][3][1]->name, "stage03b");
    EXPECT_EQ(store.stages[0][3][1]->enemiesData[0].spawnCount, 2);
    ASSERT_EQ(store.stages[1].size(), 3u);
    EXPECT_TRUE(store.stages[1][0].empty());
    EXPECT_TRUE(store.stages[1][1].empty());

    engine::LogCapture capture;
    EXPECT_EQ(store.GetStage(0, 3, 1), store.stages[0][3][1]);
    // The four misses are an empty slot, a negative chapter, a stage past the four slots and a
    // chapter past the two loaded. Each gives null, and four errors are logged in all.
    EXPECT_EQ(store.GetStage(0, 1, 0), nullptr);
    EXPECT_EQ(store.GetStage(-1, 0, 0), nullptr);
    EXPECT_EQ(store.GetStage(0, 9, 0), nullptr);
    EXPECT_EQ(store.GetStage(2, 0, 0), nullptr);
    EXPECT_EQ(capture.Errors().size(), 4u);
}

// The name "st" is too short to hold an index and "stageXY" has letters where the digits belong.
// Both are logged and dropped, while stage00 in the same folder still loads.
TEST_F(AssetManagerTest, StageAssetWithoutAnIndexIsSkipped) {
    Stage(0, "stage00");
    Stage(0, "st");
    Stage(0, "stageXY");
    Enemy(0, "Soldier", 1);
    engine::LogCapture capture;
    AssetManager store;
    store.Load();
    ASSERT_EQ(store.stages.size(), 1u);
    EXPECT_EQ(store.stages[0].size(), 1u);
    EXPECT_EQ(capture.Errors().size(), 2u);
}

// Both definitions have type 1, so the lookup by type has to pass over the one flagged
// isAndOverride to return Soldier. A lookup by name ignores the flag.
TEST_F(AssetManagerTest, OverrideDefinitionIsFoundByNameOnly) {
    Stage(0, "stage00");
    Enemy(0, "SoldierElite", 1, true);  // listed first
    Enemy(0, "Soldier", 1);
    AssetManager store;
    store.Load();
    auto byType = store.GetEnemyData(0, EnemyType::Soldier);
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType->name, "Soldier");
    auto byName = store.GetEnemyData(0, std::string_view("SoldierElite"));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->isAndOverride);
    EXPECT_EQ(store.GetEnemyData(0, EnemyType::Tank), nullptr);
    EXPECT_EQ(store.GetEnemyData(0, std::string_view("Nobody")), nullptr);

    // Capturing starts after the two misses inside a loaded chapter, so the two errors counted
    // here belong to the chapter indexes that are out of range.
    engine::LogCapture capture;
    EXPECT_EQ(store.GetEnemyData(4, EnemyType::Soldier), nullptr);
    EXPECT_EQ(store.GetEnemyData(-1, std::string_view("Soldier")), nullptr);
    EXPECT_EQ(capture.Errors().size(), 2u);
}

TEST_F(AssetManagerTest, ItemsAreStoredByAssetNameAndLookedUpByKind) {
    BaseAssets();
    AssetManager store;
    store.Load();
    EXPECT_EQ(store.items.size(), 5u);
    auto rifle = store.GetItem<WeaponItemData>("weapon_ak47");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->name, "weapon_ak47");
    EXPECT_EQ(rifle->magSize, 30);
    EXPECT_EQ(store.GetItem<GameItemData>("armor_plate")->type, EquipType::Armor);
    // weapon_ak47_gold has the same weaponType and class word, so the result depends on which of
    // the two is visited first. The comparison is with the stored pointer, so a copy would not
    // pass.
    EXPECT_EQ(store.GetItem(WeaponType::Ak47), rifle);  // the first weapon of the type

    engine::LogCapture capture;
    // The item exists but is a weapon, so asking for armor gives null instead of a pointer of the
    // wrong kind. An unknown name asked for by kind also gives null, unlike the untyped lookup,
    // which makes a new definition.
    EXPECT_EQ(store.GetItem<ArmorItemData>("weapon_ak47"), nullptr);  // another kind
    EXPECT_EQ(store.GetItem<HelmetItemData>("nothing"), nullptr);
    EXPECT_EQ(capture.Errors().size(), 2u);

    // The weapon lookup takes only definitions whose class word is "weapon".
    auto shotgun = store.GetItem(WeaponType::Shotgun);
    // weapon_unlisted has the requested type but no class word, so it is passed over. With no
    // match left the lookup logs the third error and still returns a definition of the requested
    // type, so the caller does not get null.
    ASSERT_NE(shotgun, nullptr);
    EXPECT_NE(shotgun, store.items["weapon_unlisted"]);
    EXPECT_EQ(shotgun->weaponType, WeaponType::Shotgun);
    EXPECT_EQ(capture.Errors().size(), 3u);
}

// Two calls give two distinct objects and neither enters items, so a caller always has something
// to read, but nothing written to it reaches the next caller.
TEST_F(AssetManagerTest, UnknownItemIsANewDefinitionThatIsNotStored) {
    BaseAssets();
    AssetManager store;
    store.Load();
    auto first = store.GetItem("unknown");
    auto second = store.GetItem("unknown");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->backendData.ItemClass.empty());
    EXPECT_TRUE(first->stat_base.empty());
    EXPECT_EQ(store.items.count("unknown"), 0u);
    BackendItemData entry;
    entry.DisplayName = "Ghost";
    // Filling from the catalog needs an item that Load has stored; for another name it returns
    // false and adds nothing.
    EXPECT_FALSE(store.LoadItemData("unknown", entry, R"({"gameOnly": true})"));
    EXPECT_EQ(store.items.count("unknown"), 0u);
}

// Type 7 matches no item kind, and the second file has a known type but text where stat_base takes
// a list. Each is skipped on its own, and its error names the cause.
TEST_F(AssetManagerTest, ItemWithoutAKindIsSkipped) {
    Write("Items/broken", R"({"type": 7})");
    Write("Items/wrong", R"({"type": 2, "stat_base": "high"})");
    engine::LogCapture capture;
    AssetManager store;
    store.Load();
    EXPECT_TRUE(store.items.empty());
    EXPECT_TRUE(capture.ContainsError("no item kind for type 7"));
    EXPECT_TRUE(capture.ContainsError("stat_base"));
}

TEST_F(AssetManagerTest, CatalogFillChangesTheStoredCopyOnly) {
    BaseAssets();
    AssetManager store;
    store.Load();
    BackendItemData entry;
    entry.ItemClass = "weapon";
    entry.DisplayName = "AK-47";
    // The entry supplies the shown texts and the JSON the game fields, so one call changes both
    // the name and magSize, from 30 to 40.
    ASSERT_TRUE(store.LoadItemData("weapon_ak47", entry, R"({"magSize": 40})"));
    EXPECT_EQ(store.GetItem<WeaponItemData>("weapon_ak47")->magSize, 40);
    EXPECT_EQ(store.GetItem("weapon_ak47")->Name(), "AK-47");
    // Reading the asset again still gives 30, so the fill wrote to the store's object and not to
    // the JSON that Resources hands out.
    EXPECT_EQ((*engine::Resources::LoadJson("Items/weapon_ak47"))["magSize"], 30);
}

TEST_F(AssetManagerTest, RemoteTuningAndRewardsWorkOnCopies) {
    BaseAssets();
    AssetManager store;
    store.Load();
    // These pointers keep hold of the objects that Load installed. An update has to install a new
    // object, so whoever took the old one still reads 8 stages per level and two rewards.
    const auto loadedTuning = store.gameData;
    const auto loadedRewards = store.dailyRewardData;
    ASSERT_TRUE(store.LoadGameData(R"({"stagesPerLevel": 5})"));
    ASSERT_TRUE(store.LoadDailyRewardData(R"({"rewards": [{"HC": 99}]})"));
    EXPECT_EQ(store.gameData->stagesPerLevel, 5);
    // The tuning text is laid over the current values: stagesPerLevel goes from 8 to 5 while the
    // fields it leaves out stay. A list that is named is replaced whole, which is why one reward
    // remains, not three.
    EXPECT_FLOAT_EQ(store.gameData->shieldTime, 6);
    EXPECT_EQ(store.gameData->XPLevels, (std::vector<float>{100, 200}));
    EXPECT_EQ(store.dailyRewardData->rewards.size(), 1u);
    EXPECT_EQ(loadedTuning->stagesPerLevel, 8);
    EXPECT_EQ(loadedRewards->rewards.size(), 2u);

    engine::LogCapture capture;
    const auto current = store.gameData;
    EXPECT_FALSE(store.LoadGameData(R"({"stagesPerLevel": "five"})"));
    // This compares pointers, so a failed decode must leave the very same object installed; even
    // an equal copy would fail here.
    EXPECT_EQ(store.gameData, current);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// Names are matched to chapters by position. With three names for two chapters the third is
// dropped and logged once, yet the call still reports success because the first two were applied.
TEST_F(AssetManagerTest, RemoteChapterNamesRenameCopiesAndIgnoreExtraEntries) {
    BaseAssets();
    AssetManager store;
    store.Load();
    ASSERT_EQ(store.chapters.size(), 2u);
    const auto loadedFirst = store.chapters[0];
    engine::LogCapture capture;
    ASSERT_TRUE(store.LoadChapters(R"({"chapters": [{"chapterName": "Uno"}, {"chapterName": "Dos"},
                                                    {"chapterName": "Tres"}]})"));
    ASSERT_EQ(store.chapters.size(), 2u);
    EXPECT_EQ(store.chapters[0]->chapterName, "Uno");
    EXPECT_EQ(store.chapters[1]->chapterName, "Dos");
    EXPECT_EQ(loadedFirst->chapterName, "One");
    EXPECT_EQ(capture.Errors().size(), 1u);

    EXPECT_EQ(store.GetChapter(1)->chapterName, "Dos");
    EXPECT_EQ(store.GetChapter(7)->chapterName, "Dos");  // the last valid chapter
}

// The table is the complete new content, not a patch: chapter 1 and stage00 vanish because no key
// names them. A key splits into chapter and stage name, so chapter00_stage01b becomes chapter 0,
// slot 1, second variant, and slot 0 is left as an empty filler.
TEST_F(AssetManagerTest, RemoteStageTableReplacesTheLoadedOne) {
    Stage(0, "stage00");
    Stage(1, "stage00");
    Enemy(0, "Soldier", 1);
    Enemy(1, "Soldier", 1);
    AssetManager store;
    store.Load();
    // Held across the replacement to show that a stage already in use stays readable and
    // unchanged.
    const auto loaded = store.stages[0][0][0];
    AssetManager::RemoteTable table;
    table["chapter00_stage01"] = R"({"enemiesData": [{"eType": 3, "spawnCount": 2}]})";
    table["chapter00_stage01b"] = R"({"enemiesData": [{"eType": 1, "spawnCount": 4}]})";
    ASSERT_TRUE(store.LoadStagesData(table));
    ASSERT_EQ(store.stages.size(), 1u);
    ASSERT_EQ(store.stages[0].size(), 2u);
    EXPECT_TRUE(store.stages[0][0].empty());
    ASSERT_EQ(store.stages[0][1].size(), 2u);
    EXPECT_EQ(store.stages[0][1][0]->name, "stage01");
    EXPECT_EQ(store.stages[0][1][1]->name, "stage01b");
    EXPECT_EQ(store.stages[0][1][1]->enemiesData[0].spawnCount, 4);
    EXPECT_EQ(loaded->enemiesData[0].spawnCount, 1);
}

// Replacement is all or nothing. Each table pairs a good key with a bad one, so a partial install
// would show as a change to the store.
TEST_F(AssetManagerTest, BadRemoteKeysInstallNothing) {
    Stage(0, "stage00");
    Enemy(0, "Soldier", 1);
    AssetManager store;
    store.Load();
    // Copies of the containers. Comparing them later compares the pointers inside, so stages
    // rebuilt with equal values would also count as a change.
    const auto stages = store.stages;
    const auto enemies = store.enemyData;
    // In turn: a negative chapter, a negative stage, letters for the chapter number, a stage name
    // too short for an index, and no stage part.
    const char* badStageKeys[] = {"chapter-1_stage01", "chapter00_stage-1", "chapterAB_stage01", "chapter00_st",
                                  "chapter0"};
    for (const char* key : badStageKeys) {
        SCOPED_TRACE(key);
        AssetManager::RemoteTable table;
        table["chapter00_stage01"] = "{}";
        table[key] = "{}";
        engine::LogCapture capture;
        EXPECT_FALSE(store.LoadStagesData(table));
        EXPECT_EQ(capture.Errors().size(), 1u);
        EXPECT_EQ(store.stages, stages);
    }
    engine::LogCapture capture;
    AssetManager::RemoteTable badJson;
    // The key is valid here, so the failure comes from the text alone, and the message has to name
    // the field and the shape expected.
    badJson["chapter00_stage01"] = R"({"enemiesData": 3})";
    EXPECT_FALSE(store.LoadStagesData(badJson));
    EXPECT_EQ(store.stages, stages);
    EXPECT_TRUE(capture.ContainsError("enemiesData: expected an array"));

    // Enemy keys follow the same rule for the chapter but need just a name after it, without
    // digits; "chapter00" fails because it has none.
    for (const char* key : {"chapter-2_Soldier", "chapter00", "chapterxx_Soldier"}) {
        SCOPED_TRACE(key);
        AssetManager::RemoteTable table;
        table["chapter00_Soldier"] = R"({"type": 1})";
        table[key] = R"({"type": 1})";
        EXPECT_FALSE(store.LoadEnemiesData(table));
        EXPECT_EQ(store.enemyData, enemies);
    }
}

// Both keys name chapter 1, so chapter 0 becomes an empty list and Tank does not move down to
// index 0. TankElite shares type 31 but is an override, so the lookup by type must return the one
// with 900 hp.
TEST_F(AssetManagerTest, RemoteEnemyTableReplacesTheLoadedOne) {
    Stage(0, "stage00");
    Enemy(0, "Soldier", 1);
    AssetManager store;
    store.Load();
    const auto loaded = store.enemyData[0][0];
    AssetManager::RemoteTable table;
    table["chapter01_Tank"] = R"({"type": 31, "hp": 900})";
    table["chapter01_TankElite"] = R"({"type": 31, "hp": 1500, "isAndOverride": true})";
    ASSERT_TRUE(store.LoadEnemiesData(table));
    ASSERT_EQ(store.enemyData.size(), 2u);
    EXPECT_TRUE(store.enemyData[0].empty());
    EXPECT_EQ(store.GetEnemyData(1, EnemyType::Tank)->hp, 900);
    EXPECT_EQ(store.GetEnemyData(1, std::string_view("TankElite"))->hp, 1500);
    // The text leaves out hpPerLevel, so the default applies: thirteen entries of 1.
    EXPECT_EQ(store.GetEnemyData(1, EnemyType::Tank)->hpPerLevel, std::vector<float>(13, 1.0f));
    EXPECT_EQ(loaded->name, "Soldier");
}

// Nothing here calls Load, so the filled lists show that waking the component does it. The
// template has to be registered before the first Instance call, which builds the service from it;
// the second call returns the same object.
TEST_F(AssetManagerTest, ServiceLoadsWhenItWakes) {
    BaseAssets();
    Stage(0, "stage00");
    Enemy(0, "Soldier", 1);
    engine::Engine engine;
    engine::Templates::Register(std::string(AssetManager::pathToResources), [] {
        engine::GameObject* go = engine::GameObject::Create("_AssetManager");
        go->AddComponent<AssetManager>();
        return go;
    });
    engine::LogCapture capture;
    AssetManager* store = AssetManager::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(AssetManager::Instance(), store);
    EXPECT_EQ(store->stages.size(), 1u);
    EXPECT_EQ(store->items.size(), 5u);
    EXPECT_EQ(store->gameData->stagesPerLevel, 8);
    EXPECT_TRUE(capture.Errors().empty());
}

}  // namespace
}  // namespace drennvale
