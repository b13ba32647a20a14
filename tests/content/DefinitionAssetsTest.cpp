/*
 * Loads the sample assets afresh before each test and checks that they are complete and agree with
 * one another. The fixture resets the resource root and cache, fills one AssetManager and keeps
 * the errors and warnings of that load for the first test. File counts on disk are compared with
 * the loaded containers, so an asset skipped in silence shows up too. The later tests look at the
 * tuning and reward tables, the range of items and whether each stage entry finds its enemy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/core/utilities/Const.h"
#include "game/data/ArmorItemData.h"
#include "game/data/AssetManager.h"
#include "game/data/TechItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {
namespace {

namespace fs = std::filesystem;

// Counts the .json files directly in the folder; directory_iterator does not go into subfolders. A
// missing folder makes it throw, which fails the test instead of giving a count of zero.
std::size_t FilesIn(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(engine::Resources::Root() / folder)) {
        count += entry.path().extension() == ".json" ? 1 : 0;
    }
    return count;
}

class DefinitionAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoot();
        engine::Resources::ClearCache();
        // Made after the resets, so only what Load logs is caught. It ends with SetUp, which is
        // why its lists are copied into the fixture.
        engine::LogCapture capture;
        store.Load();
        loadErrors = capture.Errors();
        loadWarnings = capture.Texts(engine::LogLevel::Warning);
    }

    AssetManager store;
    std::vector<std::string> loadErrors;
    std::vector<std::string> loadWarnings;
};

TEST_F(DefinitionAssetsTest, EverySampleAssetLoadsWithoutAnError) {
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
    EXPECT_TRUE(loadWarnings.empty()) << loadWarnings.front();
    // Nothing was skipped.
    EXPECT_EQ(store.items.size(), FilesIn("Items"));
    EXPECT_EQ(store.chapters.size(), FilesIn("Chapters"));
    for (std::size_t chapter = 0; chapter < store.stages.size(); ++chapter) {
        // The chapter index follows a fixed 0: index 1 gives Stages/chapter01 and
        // Enemies/chapter01.
        const std::string suffix = "/chapter0" + std::to_string(chapter);
        std::size_t layouts = 0;
        // A slot holds a list of variants and each variant is a file of its own, so slots with 2,
        // 0 and 1 variants stand for 3 files.
        for (const auto& variants : store.stages[chapter]) layouts += variants.size();
        EXPECT_EQ(layouts, FilesIn("Stages" + suffix));
        EXPECT_EQ(store.enemyData[chapter].size(), FilesIn("Enemies" + suffix));
    }
}

TEST_F(DefinitionAssetsTest, TuningAndRewardAssetsAreComplete) {
    const engine::Json authored = *engine::Resources::LoadJson("GameData");
    // A default GameData written as Json lists the expected keys, so a field added to the type but
    // not to the authored file is reported by name.
    const engine::Json fields = engine::to_json(GameData{});
    for (const auto& [key, value] : fields.items()) {
        EXPECT_TRUE(authored.contains(key)) << key;
    }
    EXPECT_FALSE(store.gameData->XPLevels.empty());
    EXPECT_EQ(store.dailyRewardData->rewards.size(), 7u);
    EXPECT_EQ(store.colors->rarityColors.size(), 6u);
    EXPECT_EQ(store.sprites->bluePrintIcons.size(), 5u);
    EXPECT_EQ(store.chapters.size(), 2u);
    EXPECT_FALSE(store.tutorial->chapterName.empty());
}

TEST_F(DefinitionAssetsTest, ItemsCoverEveryKind) {
    for (int type = 1; type <= 7; ++type) {
        // A fresh capture for each type ties an error to the weapon type that caused it.
        engine::LogCapture capture;
        auto weapon = store.GetItem(static_cast<WeaponType>(type));
        EXPECT_TRUE(capture.Errors().empty()) << "no weapon of type " << type;
        EXPECT_EQ(weapon->stat_base.size(), 6u);
    }
    std::set<ArmorItemData::ResistanceType> resistances;
    int helmets = 0, backpacks = 0, techs = 0, gameOnly = 0;
    for (const auto& [id, item] : store.items) {
        SCOPED_TRACE(id);
        // The type serves as an index into itemClassToType, so that table must keep the order of
        // the EquipType values.
        EXPECT_EQ(item->backendData.ItemClass, Const::itemClassToType[static_cast<int>(item->type)]);
        EXPECT_EQ(item->max_level.size(), 6u);
        EXPECT_EQ(item->stat_per_level.size(), 6u);
        EXPECT_FALSE(item->icon.empty());
        if (auto armor = std::dynamic_pointer_cast<ArmorItemData>(item)) resistances.insert(armor->resistanceType);
        helmets += item->type == EquipType::Helmet;
        backpacks += item->type == EquipType::BackPack;
        techs += item->type == EquipType::Tech;
        gameOnly += item->gameOnly;
        if (item->type != EquipType::Tech) {
            EXPECT_EQ(item->models.size(), 6u);
        }
    }
    EXPECT_EQ(resistances.size(), 4u);
    EXPECT_GE(helmets, 1);
    EXPECT_GE(backpacks, 1);
    EXPECT_EQ(techs, 2);
    EXPECT_EQ(gameOnly, 1);
}

TEST_F(DefinitionAssetsTest, StagesHaveAVariantAGapAndEveryControllerKind) {
    ASSERT_EQ(store.stages.size(), 2u);
    bool variant = false, gap = false;
    std::set<EnemyType> kinds;
    for (std::size_t chapter = 0; chapter < store.stages.size(); ++chapter) {
        for (const auto& variants : store.stages[chapter]) {
            // Both flags are gathered over all chapters: one slot with several variants and one
            // slot with none are enough, wherever they are.
            variant = variant || variants.size() > 1;
            gap = gap || variants.empty();
            for (const auto& stage : variants) {
                for (const StageEnemyData& entry : stage->enemiesData) {
                    SCOPED_TRACE(stage->name);
                    kinds.insert(entry.eType);
                    // Every entry can be played: its definition exists in its chapter.
                    const auto definition =
                        entry.enemyDataOverride.empty()
                            ? store.GetEnemyData(static_cast<int>(chapter), entry.eType)
                            : store.GetEnemyData(static_cast<int>(chapter), std::string_view(entry.enemyDataOverride));
                    // Stops the test here, because the next line reads through the pointer.
                    ASSERT_NE(definition, nullptr) << ToString(entry.eType);
                    EXPECT_FALSE(definition->weapons.empty());
                    EXPECT_FALSE(entry.wayPoints.empty());
                }
            }
        }
    }
    EXPECT_TRUE(variant);
    EXPECT_TRUE(gap);
    // Soldiers, ground and flying vehicles, turrets.
    EXPECT_TRUE(kinds.count(EnemyType::Soldier));
    // Either of the two kinds is enough for ground vehicles, and likewise for flying ones below.
    EXPECT_TRUE(kinds.count(EnemyType::Tank) || kinds.count(EnemyType::ArmoredCar));
    EXPECT_TRUE(kinds.count(EnemyType::Helicopter) || kinds.count(EnemyType::Chopper));
    EXPECT_TRUE(kinds.count(EnemyType::TurretGatling));
}

}  // namespace
}  // namespace drennvale
