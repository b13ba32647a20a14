/*
 * Checks that the answer records of the cloud functions survive the way through JSON and keep
 * absent fields apart from zeros. Fill gives every field of a record a value by walking its field
 * list, and ForEachAnswer hands each catalogue entry's answer type to a check, so a function added
 * to the catalogue is covered by the two general tests without a change here. The remaining tests
 * use written-out texts and key lists for what a round trip cannot show, such as a misspelt key
 * that is wrong in both directions. No test depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/data/Json.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctions.h"

namespace drennvale::Json {
namespace {

using engine::json_detail::IsOptional;
using engine::json_detail::IsVector;

// Every field at a value no default has: what a server would answer when everything is present.
template <class T>
void Fill(T& value, int seed) {
    if constexpr (engine::HasJsonFields<T>) {
        // The comma fold runs in field order and raises the seed each time, so neighbouring fields
        // of one type differ and a mix-up between them shows. From seed 1, an int in first place
        // gets 8 and one in third place gets 10.
        std::apply([&](const auto&... field) { (Fill(value.*field.member, seed++), ...); }, T::JsonFields());
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the integral branch, because bool is an integral type as well and would be
        // given a number.
        value = true;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        value = 4102444800000 + seed;  // past 2^32
    } else if constexpr (std::is_integral_v<T>) {
        value = 7 + seed;
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = "v" + std::to_string(seed);
    } else if constexpr (IsOptional<T>::value) {
        // The optional must hold a value before it is dereferenced for filling.
        value.emplace();
        Fill(*value, seed);
    } else if constexpr (IsVector<T>::value) {
        // Two elements with different seeds, so that a lost, repeated or reordered element is
        // noticed.
        value.resize(2);
        Fill(value[0], seed);
        Fill(value[1], seed + 1);
    } else {
        // The condition depends on T, so it fails only when a field of an unsupported type is
        // really filled. A new field type needs its own branch above.
        static_assert(!sizeof(T), "no filler for this field type");
    }
}

// Each answer record of the catalogue once, through `check`.
template <class Check>
void ForEachAnswer(Check check) {
    // The catalogue is a tuple whose elements serve only for their types: each gives an answer
    // record and a name, and no function is called. An answer type shared by two functions would
    // be checked under both names.
    std::apply([&](auto... function) { (check(typename decltype(function)::Answer{}, decltype(function)::name), ...); },
               CloudFunctions::Catalogue{});
}

TEST(AnswerRecordsTest, AnEmptyAnswerIsEveryDefault) {
    ForEachAnswer([](auto record, std::string_view name) {
        using Record = decltype(record);
        Record decoded;
        // The record starts out full, so the comparison also shows that decoding puts fields
        // missing from the text back to their defaults instead of leaving old values.
        Fill(decoded, 1);
        ASSERT_TRUE(engine::decode_text("{}", decoded)) << name;
        EXPECT_EQ(engine::to_json(decoded), engine::to_json(Record{})) << name;
    });
    ItemModifyResponse item;
    ASSERT_TRUE(engine::decode_text("{}", item));
    EXPECT_FALSE(item.success);
    EXPECT_FALSE(item.error);
    EXPECT_FALSE(item.virtualCurrency) << "absent, not zeros";
    EXPECT_FALSE(item.rewardedVideoData);
    EXPECT_FALSE(item.revokedId);
    EXPECT_FALSE(item.itemId);
    GameOverResponse over;
    ASSERT_TRUE(engine::decode_text("{}", over));
    EXPECT_FALSE(over.stageUp);
    EXPECT_FALSE(over.error);
    EXPECT_FALSE(over.newStats);
    EXPECT_FALSE(over.newItems);
    PlayerInfoSmall info;
    ASSERT_TRUE(engine::decode_text("{}", info));
    EXPECT_FALSE(info.error);
    EXPECT_FALSE(info.accountDontExist);
    EXPECT_FALSE(info.name);
}

TEST(AnswerRecordsTest, PresentWithZerosIsNotAbsent) {
    CollectDailyRewardResponse daily;
    ASSERT_TRUE(engine::decode_text(
        R"({"success": false, "virtualCurrency": {}, "dailyRewardController": {"dayCount": 0}, "energyData": null,
            "blueprints": {"weapon": 0}})",
        daily));
    // An empty object is enough to make the optional present, and its fields then read as zero.
    ASSERT_TRUE(daily.virtualCurrency);
    EXPECT_EQ(daily.virtualCurrency->HC, 0);
    ASSERT_TRUE(daily.dailyRewardController);
    // The key is missing inside a record that is present, so the field takes its default without
    // making the record absent.
    EXPECT_EQ(daily.dailyRewardController->nextClaim, 0);
    ASSERT_TRUE(daily.blueprints);
    EXPECT_FALSE(daily.energyData) << "null counts as absent";
    EXPECT_FALSE(daily.itemId);

    GameOverResponse over;
    ASSERT_TRUE(engine::decode_text(R"({"newItems": [], "chapterRewards": [], "error": ""})", over));
    ASSERT_TRUE(over.newItems);
    EXPECT_TRUE(over.newItems->empty());
    ASSERT_TRUE(over.chapterRewards);
    ASSERT_TRUE(over.error) << "an empty text is present";
}

TEST(AnswerRecordsTest, TimesAboveTwoToTheThirtyOneSurvive) {
    GetEnergyResponse energy;
    ASSERT_TRUE(engine::decode_text(
        R"({"time": 4102444800123, "energyData": {"energyTime": 4102444799000, "rechargeDuration": 2147483648}})",
        energy));
    EXPECT_EQ(energy.time, 4102444800123);
    EXPECT_EQ(energy.energyData->energyTime, 4102444799000);
    // 2147483648 is 2 to the 31st, one more than a signed 32-bit integer can hold.
    EXPECT_EQ(energy.energyData->rechargeDuration, 2147483648);
    BuySkillResponse skill;
    ASSERT_TRUE(
        engine::decode_text(R"({"timeReward": {"startTime": 3000000000, "blueprintSeed": 9007199254740993}})", skill));
    EXPECT_EQ(skill.timeReward->startTime, 3000000000);
    // This is 2 to the 53rd plus one, which a double cannot represent; a number that passed
    // through one would come back as 9007199254740992.
    EXPECT_EQ(skill.timeReward->blueprintSeed, 9007199254740993);
}

TEST(AnswerRecordsTest, UnknownKeysAreIgnored) {
    RewardedVideoReponse video;
    // Unknown keys stand both at the top and inside the nested record, since each level is decoded
    // by its own field list.
    ASSERT_TRUE(engine::decode_text(R"({"success": true, "newerField": {"a": [1]}, "rewardedVideoData":
        {"energyCount": 3, "adsProvider": "x"}})",
                                    video));
    EXPECT_TRUE(video.success);
    EXPECT_EQ(video.rewardedVideoData->energyCount, 3);
}

TEST(AnswerRecordsTest, EachRecordDecodesTheServersOwnAnswerBack) {
    ForEachAnswer([](auto record, std::string_view name) {
        using Record = decltype(record);
        // The full pass catches lost values; the default pass checks that absent optionals come
        // back absent.
        for (bool everything : {true, false}) {
            Record sent{};
            if (everything) Fill(sent, 1);
            // Goes through text, as a real answer does, so writing and parsing numbers are covered
            // too.
            const std::string wire = engine::DumpJson(engine::to_json(sent));
            Record received;
            ASSERT_TRUE(engine::decode_text(wire, received)) << name << " " << wire;
            // Compared as JSON, so the records need no equality operator of their own.
            EXPECT_EQ(engine::to_json(received), engine::to_json(sent)) << name << " " << wire;
        }
    });
}

TEST(AnswerRecordsTest, KeysAsThePeerSpellsThem) {
    // Default records are enough, because a key is written even for an optional that is absent.
    const struct {
        engine::Json written;
        engine::Json keys;
    } cases[] = {
        {engine::to_json(ItemModifyResponse{}),
         {"virtualCurrency", "blueprints", "rarity", "itemId", "instanceId", "level", "itemClass", "success", "error",
          "revokedId", "rewardedVideoData"}},
        {engine::to_json(GameOverResponse{}),
         {"virtualCurrency", "blueprints", "newItems", "newStats", "levelUpData", "stageUp", "error",
          "chapterRewards"}},
        {engine::to_json(GameOverResponse::Stats{}), {"stage", "chapter", "xp", "battles"}},
        {engine::to_json(GameOverResponse::LevelUpData{}), {"levelUp", "reward", "level"}},
        {engine::to_json(CollectDailyRewardResponse{}),
         {"virtualCurrency", "blueprints", "dailyRewardController", "rarity", "itemId", "instanceId", "level",
          "itemClass", "success", "energyData"}},
        {engine::to_json(PlayerInfoSmall{}), {"name", "country", "level", "error", "accountDontExist"}},
        {engine::to_json(BuySkillResponse{}), {"skills", "virtualCurrency", "timeReward", "success", "errorCode"}},
        {engine::to_json(CollectChapterRewardResponse{}), {"virtualCurrency", "chapterRewards", "energyData", "error"}},
        {engine::to_json(RewardedVideoReponse{}), {"success", "energyData", "rewardedVideoData"}},
        {engine::to_json(NameChangeRequest{}), {"success", "status"}},
        {engine::to_json(EquipItemsResponse{}), {"equippedItems", "error"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (auto it = c.written.begin(); it != c.written.end(); ++it) keys.push_back(it.key());
        std::vector<std::string> expected = c.keys.get<std::vector<std::string>>();
        // The JSON object yields its keys in sorted order, so the expected list is sorted to match
        // and may be written in any order above. The lists must be equal, so a surplus key fails
        // as well as a missing one.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
    }
}

TEST(AnswerRecordsTest, ALargerBlueprintRecordSubtractedGivesNegatives) {
    SimpleCurrencyResponse before, after;
    ASSERT_TRUE(engine::decode_text(R"({"blueprints": {"weapon": 5, "tech": 9000000000}})", before));
    ASSERT_TRUE(engine::decode_text(R"({"blueprints": {"weapon": 2, "armor": 1}})", after));
    const Blueprints added = *after.blueprints - *before.blueprints;
    // Keys missing from either text count as zero: armor is 1 - 0, weapon 2 - 5 and tech 0 -
    // 9000000000, a result that also needs more than 32 bits.
    EXPECT_EQ(added, (Blueprints{1, -3, 0, 0, -9000000000}));
}

}  // namespace
}  // namespace drennvale::Json
