/*
 * Checks how server answers decode into plain records, including what absent, null, large and
 * wrongly typed values turn into.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "game/data/JsonRecords.h"

namespace drennvale::Json {
namespace {

// Numbers fall back to 0, while the lists stay without a value, so a caller can tell an absent
// list from an empty one.
TEST(JsonRecordsTest, AnEmptyAnswerDecodesToDefaults) {
    PlayerProfile profile;
    ASSERT_TRUE(engine::decode_text("{}", profile));
    EXPECT_TRUE(profile.name.empty());
    EXPECT_EQ(profile.HC, 0);
    EXPECT_EQ(profile.time, 0);
    EXPECT_FALSE(profile.skills.has_value());
    EXPECT_FALSE(profile.items.has_value());
    EXPECT_FALSE(profile.equippedItems.has_value());
    EXPECT_FALSE(profile.ftueCheck.has_value());
    EXPECT_EQ(profile.energyData.maxEnergy, 0);
    EXPECT_FALSE(profile.security.canReviveForAds);
}

// The numbers exceed 32 bits on purpose: a randomSeed of 4294967296 would be cut to 0. A null
// inside equippedItems becomes an empty string, so "b" keeps its slot 3.
TEST(JsonRecordsTest, SixtyFourBitValuesAndUnknownKeys) {
    PlayerProfile profile;
    ASSERT_TRUE(engine::decode_text(R"({"time": 4102444800123, "xp": 3000000000, "newerServerField": [1, 2],
        "blueprints": {"tech": 9000000000, "shiny": 1}, "security": {"randomSeed": 4294967296},
        "equippedItems": ["a", null, "", "b"], "skills": null})",
                                    profile));
    EXPECT_EQ(profile.time, 4102444800123);
    EXPECT_EQ(profile.xp, 3000000000);
    EXPECT_EQ(profile.blueprints.tech, 9000000000);
    EXPECT_EQ(profile.security.randomSeed, 4294967296);
    EXPECT_EQ(profile.equippedItems, (std::vector<std::string>{"a", "", "", "b"}));
    EXPECT_FALSE(profile.skills.has_value()) << "null counts as absent";
}

// HC comes before the bad value and is valid, yet stays 7, since a failed decode leaves the record
// as it was.
TEST(JsonRecordsTest, AWrongTypeFailsTheDecode) {
    PlayerProfile profile;
    profile.HC = 7;
    const engine::JsonResult result = engine::decode_text(R"({"HC": 5, "energyData": {"energy": "full"}})", profile);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.key, "energyData.energy");
    EXPECT_EQ(profile.HC, 7);
}

// The difference is taken per field and may be negative: 0 - 4 is -4, not 0.
TEST(JsonRecordsTest, BlueprintSubtraction) {
    const Blueprints a{5, 0, 3, 6000000000, 1};
    const Blueprints b{2, 4, 3, 1, 0};
    EXPECT_EQ(a - b, (Blueprints{3, -4, 0, 5999999999, 1}));
}

}  // namespace
}  // namespace drennvale::Json
