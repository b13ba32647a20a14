// Inputs the fuzz targets found (tests/fixtures/fuzz/TARGET/), replayed through the same calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using testing::DataModelTest;
using testing::DecodeFixture;

// Reads just the blueprints of an answer; JsonFields ties the JSON key to the member it fills.
struct BlueprintAnswer {
    Json::Blueprints blueprints;
    static auto JsonFields() { return std::tuple{engine::Field("blueprints", &BlueprintAnswer::blueprints)}; }
};

struct SkillAnswer {
    std::vector<int> newSkills;
    static auto JsonFields() { return std::tuple{engine::Field("newSkills", &SkillAnswer::newSkills)}; }
};

// The remaining time is the next claim minus the current time, which would wrap to a large
// positive wait here. It has to stop at the lowest value so that the claim stays open.
TEST_F(DataModelTest, ProfileWhoseNextDailyClaimIsTheLowestTimeCanClaim) {
    const auto profile = DecodeFixture<Json::PlayerProfile>("../fuzz/profile/daily_claim_at_int64_min.json");
    ASSERT_TRUE(PlayerProfile::SetData(profile));
    MyProfile::SetBackendTimestamp(profile.time);
    EXPECT_EQ(PlayerProfile::dailyRewardController.RemainingTime(), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(PlayerProfile::dailyRewardController.CanClaim());
}

// A level counts as level + 1 upgrades, which overflows at the highest int, so the total stops
// there.
TEST_F(DataModelTest, SkillLevelAtTheIntLimitCountsAsManyUpgradesAsAnIntHolds) {
    ASSERT_TRUE(LoadProfile("profile_new.json"));
    const auto answer = DecodeFixture<SkillAnswer>("../fuzz/answers/skill_level_int_max.json");
    PlayerProfile::UpdateSkills(answer.newSkills);
    EXPECT_EQ(PlayerProfile::GetTotalSkills(), std::numeric_limits<int>::max());
}

// Taking a positive held count from the lowest value would wrap to a large gain. The weapon count
// in the answer is 0, so its difference is simply the held count negated.
TEST_F(DataModelTest, BlueprintsAddedByAnAnswerAtTheInt64LimitStopAtTheLimit) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    const auto answer = DecodeFixture<BlueprintAnswer>("../fuzz/answers/blueprints_at_int64_min.json");
    const Json::Blueprints added = answer.blueprints - PlayerProfile::blueprints;
    EXPECT_EQ(added.armor, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(added.weapon, -PlayerProfile::blueprints.weapon);
}

}  // namespace
}  // namespace drennvale
