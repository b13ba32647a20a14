/*
 * Feeds values at the limits of int and 64-bit integers into the profile, clock, catalog, stage
 * and reward code and checks that results stop at the limit instead of wrapping. The fixture
 * starts from the shared reset state and marks the profile loaded with no skill owned; each test
 * then writes the static records directly and calls the method under test. The last test checks
 * the saturating helpers themselves at compile time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "game/data/ArmorItemData.h"
#include "game/data/SaturatingMath.h"
#include "game/data/StageData.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr int kBenefits = static_cast<int>(SkillType::Benefits);

// Backend values at the limits of their types: arithmetic on them saturates instead of overflowing.
class BackendArithmeticTest : public DataModelTest {
protected:
    // The base SetUp resets these records, so it has to run first. A skill of -1 is not owned and
    // 0 is owned at its first level; both lists need to be long enough for tests to write at index
    // kBenefits.
    void SetUp() override {
        DataModelTest::SetUp();
        PlayerProfile::loaded = true;
        TitleData::skillsData.stats.assign(9, {});
        PlayerProfile::skills.assign(9, -1);
    }
};

TEST_F(BackendArithmeticTest, TotalSkillsSaturate) {
    // The -1 comes last and must not pull the total back below the limit.
    PlayerProfile::skills = {kIntMax, 0, -1};
    EXPECT_EQ(PlayerProfile::GetTotalSkills(), kIntMax);
    PlayerProfile::skills = {kIntMax - 1, kIntMax - 1};
    EXPECT_EQ(PlayerProfile::GetTotalSkills(), kIntMax);
    PlayerProfile::skills = {kIntMin, kIntMin};
    EXPECT_EQ(PlayerProfile::GetTotalSkills(), kIntMin);
    TitleData::skillsData.levelRequirement = {0, 0, 0};
    PlayerProfile::skills = {kIntMax, kIntMax};
    // The saturated total lies far past the three entries of levelRequirement, so nothing can be
    // bought even though each requirement is 0.
    EXPECT_FALSE(PlayerProfile::CanBuySkill());
}

// The remaining time is nextClaim less the server time. The 64-bit minimum less 1000, or the
// maximum plus 1000, would wrap to the opposite sign and turn the answer of CanClaim around.
TEST_F(BackendArithmeticTest, ServerTimeDifferencesSaturate) {
    MyProfile::SetBackendTimestamp(1000);
    Json::DailyRewardController daily;
    daily.nextClaim = kInt64Min;
    EXPECT_EQ(daily.RemainingTime(), kInt64Min);
    EXPECT_TRUE(daily.CanClaim());
    MyProfile::SetBackendTimestamp(-1000);
    daily.nextClaim = kInt64Max;
    EXPECT_EQ(daily.RemainingTime(), kInt64Max);
    EXPECT_FALSE(daily.CanClaim());

    PlayerProfile::skills[kBenefits] = 0;
    TitleData::timeRewardData.minTime = 60000;
    // From 1000, the time since the smallest start does not fit in 64 bits and would wrap to a
    // negative number, which looks too short to collect. Further down, -1000 less the largest
    // start would wrap to a positive one.
    MyProfile::SetBackendTimestamp(1000);
    Json::TimeReward reward;
    reward.startTime = kInt64Min;  // long ago
    EXPECT_TRUE(reward.CanCollect());
    MyProfile::SetBackendTimestamp(-1000);
    reward.startTime = kInt64Max;  // far ahead
    EXPECT_FALSE(reward.CanCollect());
}

// Frames advance the server clock, so three half-second steps from the maximum would otherwise
// turn it negative.
TEST_F(BackendArithmeticTest, TheServerClockStopsAtItsLimit) {
    MyProfile::SetBackendTimestamp(kInt64Max);
    engine.StepFrames(3, 0.5f);
    EXPECT_EQ(MyProfile::backendTimestamp(), kInt64Max);
}

TEST_F(BackendArithmeticTest, AnItemAtTheLargestLevelCannotUpgrade) {
    Catalog::loaded = true;
    auto armor = std::make_shared<ArmorItemData>();
    armor->name = "armor_t";
    armor->max_level = {kIntMax};
    assets->items["armor_t"] = armor;
    TitleData::upgradesData.bpCost = {1, 2, 3};
    PlayerProfile::blueprints.armor = 1000;
    // One level above the largest int would wrap to a negative number and seem to be under
    // max_level. The level 2 item has the same blueprints and limit and passes, so the level alone
    // decides. The outer parentheses keep the commas of the braced list from splitting the macro
    // argument.
    EXPECT_FALSE((PlayerProfile::PlayerItem{EquipType::Armor, 0, kIntMax, "armor_t", "x", false}.CanUpgrade()));
    EXPECT_TRUE((PlayerProfile::PlayerItem{EquipType::Armor, 0, 2, "armor_t", "x", false}.CanUpgrade()));
}

TEST_F(BackendArithmeticTest, CurrencyPacksSaturate) {
    Catalog::scPacks = {{10, 1, "small"}, {20, kIntMax, "huge"}};
    // Not owned: the first Benefits stat less one.
    TitleData::skillsData.stats[kBenefits] = {kIntMin};
    auto packs = Catalog::GetUserSCPack();
    ASSERT_EQ(packs.size(), 2u);
    // The minimum less one already stops at the limit before it is multiplied, so even the pack of
    // amount 1 ends at the int minimum.
    EXPECT_EQ(packs[0].amount, kIntMin);
    EXPECT_EQ(packs[1].amount, kIntMin);
    // Owned: amount x 60 x stat, past 64 bits for the huge pack.
    PlayerProfile::skills[kBenefits] = 0;
    TitleData::skillsData.stats[kBenefits] = {kIntMax};
    packs = Catalog::GetUserSCPack();
    EXPECT_EQ(packs[0].amount, kIntMax);
    // The product is about 2.8e20, while 64 bits end near 9.2e18, so the multiplication has to
    // saturate before the result is narrowed to int.
    EXPECT_EQ(packs[1].amount, kIntMax);
    TitleData::skillsData.stats[kBenefits] = {kIntMin};
    packs = Catalog::GetUserSCPack();
    EXPECT_EQ(packs[1].amount, kIntMin);
    TitleData::skillsData.stats[kBenefits] = {2};
    packs = Catalog::GetUserSCPack();
    EXPECT_EQ(packs[0].amount, 120);
}

TEST_F(BackendArithmeticTest, EnemyTotalsSaturate) {
    StageData stage;
    StageEnemyData entry;
    entry.eType = EnemyType::Soldier;
    entry.spawnCount = kIntMax;
    stage.enemiesData = {entry, entry};
    // Both entries have the same type and are added under one key, which would overflow on the
    // second.
    EXPECT_EQ(stage.TotalEnemies().at("soldier"), kIntMax);
}

TEST_F(BackendArithmeticTest, TheRewardAfterTheLargestIdIsInALaterChapter) {
    ASSERT_TRUE(TitleData::SetTitleData({{"progressRewards_1", R"({"chapter": [
        {"data": [{"stage": 10}]}, {"data": [{"stage": 5}]}]})"}}));
    // The id after the largest int would wrap to a negative one and could match chapter 0 again.
    // The search has to move on to chapter 1 and start at id 0.
    const auto next = TitleData::progressRewards.GetNextReward(0, kIntMax);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->chapter, 1);
    EXPECT_EQ(next->id, 0);
}

// Signed overflow is not allowed in a constant expression, so a helper that overflowed inside
// would fail to compile here, as would a wrong result.
TEST(SaturatingMath, StopsAtTheLimitsOfTheType) {
    static_assert(AddSat(kIntMax, 1) == kIntMax && AddSat(kIntMin, -1) == kIntMin && AddSat(2, 3) == 5);
    static_assert(SubSat(kInt64Min, std::int64_t{1}) == kInt64Min && SubSat(kInt64Max, std::int64_t{-1}) == kInt64Max);
    static_assert(SubSat(0u, 1u) == 0u && AddSat(~0u, 1u) == ~0u);
    // The minimum times -1 does not fit because its magnitude is one more than the maximum.
    static_assert(MulSat(kInt64Max, std::int64_t{-2}) == kInt64Min && MulSat(kInt64Min, std::int64_t{-1}) == kInt64Max);
    static_assert(MulSat(-3, 4) == -12);
    static_assert(SaturateCast<int>(kInt64Max) == kIntMax && SaturateCast<int>(kInt64Min) == kIntMin);
    static_assert(SaturateCast<unsigned>(-5) == 0u && SaturateCast<int>(7u) == 7);
    SUCCEED();
}

}  // namespace
}  // namespace drennvale
