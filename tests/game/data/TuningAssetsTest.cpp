/*
 * Pins the default values of the tuning types and the way JSON overrides change them. The objects
 * are built inside each test and share no state, so the tests can run in any order. Overrides are
 * laid over an existing object: a field that is not named keeps its value, while a list that is
 * named is replaced as a whole. Chapters differ, since they travel as a bare name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/math/Color.h"
#include "game/data/ChapterData.h"
#include "game/data/ColorsData.h"
#include "game/data/DailyRewardData.h"
#include "game/data/GameData.h"
#include "game/data/NPCData.h"
#include "game/data/TrackData.h"

namespace drennvale {
namespace {

// Scales 0 to 255 onto 0 to 1 with full alpha, so 0x7B (123) becomes about 0.482. The colours are
// compared exactly, so a default has to hold the same float that this division gives.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

TEST(TuningAssetsTest, NewTuningHoldsEveryDefault) {
    // Nothing is loaded, so the values come from the type itself. They stay in force for any field
    // that an override leaves out.
    const GameData data;
    EXPECT_TRUE(data.XPLevels.empty());
    EXPECT_EQ(data.stagesPerLevel, 10);
    EXPECT_FLOAT_EQ(data.dropWeaponChance, 0.005f);
    EXPECT_FLOAT_EQ(data.dropBlueprintChance, 0.03f);
    EXPECT_FLOAT_EQ(data.dropHeartChance, 0.2f);
    EXPECT_FLOAT_EQ(data.dropHeartChanceBoss, 0.2f);
    EXPECT_FLOAT_EQ(data.xpDrop, 100);
    EXPECT_FLOAT_EQ(data.xpToSCRatio, 0.2f);
    EXPECT_EQ(data.heartHealAmount, 50);
    EXPECT_EQ(data.heartDropCount, 2);
    EXPECT_EQ(data.heartDropCountBoss, 4);
    EXPECT_FLOAT_EQ(data.criticalChance, 0.05f);
    EXPECT_FLOAT_EQ(data.weakPointCriticalChance, 0.2f);
    EXPECT_FLOAT_EQ(data.criticalDamage, 1.5f);
    EXPECT_FLOAT_EQ(data.headshotDamage, 2);
    EXPECT_FLOAT_EQ(data.shieldTime, 5);
    EXPECT_FLOAT_EQ(data.missileSpeed, 2.4f);
    EXPECT_FLOAT_EQ(data.playerMissileSpeed, 24);
    EXPECT_FLOAT_EQ(data.playerBulletSpeed, 40);
    EXPECT_FLOAT_EQ(data.grenadeSpeed, 3);
    EXPECT_FLOAT_EQ(data.bulletSpeed, 10);
    EXPECT_FLOAT_EQ(data.fastBulletSpeed, 20);
    EXPECT_FLOAT_EQ(data.explosionRadius, 3);
    EXPECT_FLOAT_EQ(data.mediumBulletSpeed, 20);
    EXPECT_FLOAT_EQ(data.cannonShellSpeed, 10);
    EXPECT_FLOAT_EQ(data.barrelRadius, 3);
    EXPECT_FLOAT_EQ(data.barrelDamage, 100);
    EXPECT_FLOAT_EQ(data.reviveForAdsChance, 0.5f);
}

TEST(TuningAssetsTest, OneFieldOverrideChangesOnlyThatField) {
    GameData authored;
    authored.XPLevels = {100, 250};
    authored.shieldTime = 7;
    GameData data = authored;
    ASSERT_TRUE(data.FromJson(R"({"stagesPerLevel": 5})"));
    EXPECT_EQ(data.stagesPerLevel, 5);
    // Undoes the one expected change. If the two objects then write the same JSON, no other
    // written field was touched.
    data.stagesPerLevel = authored.stagesPerLevel;
    EXPECT_EQ(engine::to_json(data), engine::to_json(authored));

    engine::LogCapture capture;
    // A whole number is needed here, and 2.5 is refused and not rounded.
    EXPECT_FALSE(data.FromJson(R"({"stagesPerLevel": 2.5})"));
    // This is the value put back before the failed read, so a refused field stays as it was.
    EXPECT_EQ(data.stagesPerLevel, 10);
    EXPECT_TRUE(capture.ContainsError("GameData> cannot read JSON: stagesPerLevel"));
}

TEST(TuningAssetsTest, NewPaletteHoldsTheDefaultColours) {
    const ColorsData colors;
    EXPECT_TRUE(colors.rarityColors.empty());
    EXPECT_EQ(colors.iconHC, Rgb(0xF3, 0xD3, 0x00));
    EXPECT_EQ(colors.iconSC, Rgb(0x7B, 0xDB, 0xE7));
    EXPECT_EQ(colors.iconEnergy, engine::Color::white);
    EXPECT_EQ(colors.iconLvl, engine::Color::white);
    EXPECT_EQ(colors.btnBuy, Rgb(0xEC, 0xDE, 0x1C));
    EXPECT_EQ(colors.btnClose, Rgb(0xE9, 0xCA, 0x00));
    EXPECT_EQ(colors.btnEquip, Rgb(0x5A, 0xBD, 0xFF));
    EXPECT_EQ(colors.bg, engine::Color::white);
    EXPECT_EQ(colors.popup, engine::Color::white);
}

TEST(TuningAssetsTest, PaletteReadsColoursAsComponents) {
    ColorsData colors;
    ASSERT_TRUE(engine::overwrite(engine::Json::parse(R"({"rarityColors": [{"r": 1, "g": 0.5, "b": 0}],
        "bg": {"r": 0, "g": 0, "b": 0, "a": 0.5}})"),
                                  colors));
    ASSERT_EQ(colors.rarityColors.size(), 1u);
    // The entry has no alpha in the JSON, and it reads as 1, fully opaque.
    EXPECT_EQ(colors.rarityColors[0], (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(colors.bg, (engine::Color{0, 0, 0, 0.5f}));
    // A colour that the override does not mention keeps its default.
    EXPECT_EQ(colors.btnBuy, Rgb(0xEC, 0xDE, 0x1C));
}

TEST(TuningAssetsTest, DailyRewardOverrideKeepsOtherFields) {
    DailyRewardData rewards;
    ASSERT_TRUE(rewards.FromJson(R"({"rewards": [{"HC": 20}, {"energy": 5, "randomItemRarity": -1}]})"));
    ASSERT_EQ(rewards.rewards.size(), 2u);
    EXPECT_EQ(rewards.rewards[0].HC, 20);
    EXPECT_EQ(rewards.rewards[1].energy, 5);
    // Negative values pass through unchanged and are not raised to 0.
    EXPECT_EQ(rewards.rewards[1].randomItemRarity, -1);
    // An empty object names no list, so both rewards from the first override remain.
    ASSERT_TRUE(rewards.FromJson(R"({})"));
    EXPECT_EQ(rewards.rewards.size(), 2u);
}

TEST(TuningAssetsTest, ChapterTravelsAsItsNameOnly) {
    ChapterData chapter;
    chapter.chapterName = "Harbour Outskirts";
    chapter.art.chapterPreview = "chapter_preview_00";
    // The result is the plain name without quotes or braces, and FromJson below takes the same
    // form.
    EXPECT_EQ(chapter.ToJson(), "Harbour Outskirts");
    chapter.FromJson("Drenn Valley");
    EXPECT_EQ(chapter.chapterName, "Drenn Valley");
    // The art is not part of the exchanged text, so renaming a chapter must leave it alone.
    EXPECT_EQ(chapter.art.chapterPreview, "chapter_preview_00");
}

TEST(TuningAssetsTest, NewTrackLoopsAtFullVolume) {
    const TrackData track;
    EXPECT_TRUE(track.loop);
    EXPECT_FLOAT_EQ(track.volume, 1);
    EXPECT_EQ(track.type, TrackType::None);
}

// The names are compared letter by letter, as a changed spelling would no longer match a stored
// key. A value without a name prints as its number, so 7 gives "7".
TEST(TuningAssetsTest, HintKindsPrintAsTheirFirstTimeKeys) {
    EXPECT_EQ(ToString(NPCDialogType::FirstHitTurretGatling), "FirstHitTurretGatling");
    EXPECT_EQ(ToString(NPCDialogType::ExplodingBarrels), "ExplodingBarrels");
    EXPECT_EQ(ToString(static_cast<NPCDialogType>(7)), "7");
}

}  // namespace
}  // namespace drennvale
