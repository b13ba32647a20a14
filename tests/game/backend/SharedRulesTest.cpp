/*
 * Checks backend arithmetic against fixed numbers: the hash of a game-over report, the reward that
 * accrues over time, and the hard-currency price of a soft-currency amount. The functions are
 * called statically, so no engine world is set up. The hash tests share one constant report and
 * alter copies of it. Several tests with out-of-range input open a log capture first and count the
 * errors reported.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/backend/CurrencyConversion.h"
#include "game/backend/GameOverHash.h"
#include "game/backend/TimeRewardCalculator.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/data/TitleData.h"

namespace drennvale {
namespace {

// ---- The game-over hash ----

const engine::Json kReport = engine::Json::parse(R"({"b": 1, "a": {"d": 2, "c": "x"}})");

// Fixed digests catch a change in the serialised form, the key order or the mixing of key and
// seed, which the tests that compare the code with itself would miss.
TEST(GameOverHashTest, KnownValues) {
    // Worked out apart from this code: h0 = {"a":{"c":"x","d":2},"b":1}, key "k", seed 7.
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", 1, 7),
              "f1a43bdefef444a776357383db5e9323e7d1bddc5afb82b796f01b3465a56a76");
    // The same input with one more round, which fixes how one round feeds the next.
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", 2, 7),
              "58a44220ee12f211e51617ad283603044118d03c3c7d16d5c6d96f32c73973c6");
}

TEST(GameOverHashTest, WhatCountsAndWhatDoesNot) {
    const std::string base = GameOverHash::Compute(kReport, "k", 3, 7);
    engine::Json withTicketAndHash = kReport;
    withTicketAndHash["sessionTicket"] = "ticket-1";
    // Both entries sit at the top level and must not count, so a report that already carries its
    // hash can be hashed again with the same result.
    withTicketAndHash["hash"] = "anything";
    engine::Json tampered = kReport;
    tampered["a"]["d"] = 3;
    engine::Json extra = kReport;
    // The value is zero, yet the presence of the entry alone has to change the hash.
    extra["SC"] = 0;
    struct Case {
        const char* name;
        std::string hash;
        bool same;
    } cases[] = {
        {"the same again", GameOverHash::Compute(kReport, "k", 3, 7), true},
        {"keys given in another order",
         GameOverHash::Compute(engine::Json::parse(R"({"a":{"c":"x","d":2},"b":1})"), "k", 3, 7), true},
        {"ticket and an old hash left out", GameOverHash::Compute(withTicketAndHash, "k", 3, 7), true},
        {"a nested value changed", GameOverHash::Compute(tampered, "k", 3, 7), false},
        {"an entry added", GameOverHash::Compute(extra, "k", 3, 7), false},
        {"another key", GameOverHash::Compute(kReport, "K", 3, 7), false},
        {"another seed", GameOverHash::Compute(kReport, "k", 3, 8), false},
        {"fewer rounds", GameOverHash::Compute(kReport, "k", 2, 7), false},
    };
    // Comparing the equality with the expected flag lets one loop check both the variants that
    // must match and those that must differ.
    for (const Case& c : cases) EXPECT_EQ(c.hash == base, c.same) << c.name;
    EXPECT_EQ(base.size(), 64u);
    // Together with the size, this means 32 bytes written as lower-case hex, without a prefix or
    // separators.
    EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(GameOverHashTest, RoundsBelowOneRunOnceAndTooManyAreCapped) {
    const std::string once = GameOverHash::Compute(kReport, "k", 1, 7);
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", 0, 7), once);
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", -5, 7), once);
    engine::LogCapture capture;
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", std::numeric_limits<int>::max(), 7),
              GameOverHash::Compute(kReport, "k", GameOverHash::kMaxIterations, 7));
    // One error over the two calls: going past the cap is reported, asking for exactly the cap is
    // not.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// Two equal calls must agree, so -1 cannot stand for "pick a seed at random".
TEST(GameOverHashTest, ASeedOfMinusOneIsASeedLikeAnother) {
    EXPECT_EQ(GameOverHash::Compute(kReport, "k", 2, -1), GameOverHash::Compute(kReport, "k", 2, -1));
    EXPECT_EQ(GameOverHash::Compute(kReport, "", 1, 0).size(), 64u) << "an empty key is a key";
}

// ---- The timed reward ----

using Counts = TimeRewardCalculator::BlueprintCounts;

// An accrual is in milliseconds and each blueprint costs a drawn number of seconds up to the
// limit. One hour with limit 60 buys at about 30 s apiece, and the five counts add up to 125.
TEST(TimeRewardCalculatorTest, KnownDraws) {
    // Worked out apart from this code with the generator's published rule.
    EXPECT_EQ(TimeRewardCalculator::CalculateBlueprints(3600000, 12345, 60), (Counts{29, 18, 22, 31, 25}));
    EXPECT_EQ(TimeRewardCalculator::CalculateBlueprints(8 * 3600000, 987654321, 120), (Counts{88, 90, 113, 86, 122}));
}

// One seed gives one sequence of draws, so a longer accrual continues the shorter one's purchases
// and cannot lower the count of a kind.
TEST(TimeRewardCalculatorTest, TheSameSeedRepeatsAndLongerNeverGivesLess) {
    const Counts first = TimeRewardCalculator::CalculateBlueprints(7200000, 42, 90);
    EXPECT_EQ(TimeRewardCalculator::CalculateBlueprints(7200000, 42, 90), first);
    const Counts longer = TimeRewardCalculator::CalculateBlueprints(9000000, 42, 90);
    for (int kind = 0; kind < TimeRewardCalculator::kBlueprintKinds; ++kind) EXPECT_GE(longer[kind], first[kind]);
}

TEST(TimeRewardCalculatorTest, ACostThatLeavesExactlyZeroStillGivesItsBlueprint) {
    // Find a seed whose first cost is above 0 and whose second one is too.
    for (std::int64_t seed = 1;; ++seed) {
        // Repeats the calculator's order of draws by hand: a cost, a kind, then the next cost.
        Utils::RandomNumberGenerator random(seed);
        const std::int64_t first = random.NextRange(0, 30);
        // The kind is not needed, but it must be drawn so that the next draw is the second cost.
        random.NextRange(0, 4);
        // A first cost of 0 would make the shorter accrual below negative, and a second cost of 0
        // would give a free second blueprint and a total of 2.
        if (first == 0 || random.NextRange(0, 30) == 0) continue;
        auto total = [](const Counts& c) { return c[0] + c[1] + c[2] + c[3] + c[4]; };
        EXPECT_EQ(total(TimeRewardCalculator::CalculateBlueprints(first * 1000, seed, 30)), 1) << seed;
        // One millisecond short of the first cost buys nothing, which puts the boundary exactly at
        // a remainder of zero.
        EXPECT_EQ(total(TimeRewardCalculator::CalculateBlueprints(first * 1000 - 1, seed, 30)), 0) << seed;
        break;
    }
}

TEST(TimeRewardCalculatorTest, NoBlueprintsForACostLimitThatCannotPrice) {
    for (std::int64_t limit : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{Utils::RandomNumberGenerator::m}}) {
        // A new capture for each limit, so the count of 1 belongs to that limit alone.
        engine::LogCapture capture;
        EXPECT_EQ(TimeRewardCalculator::CalculateBlueprints(3600000, 5, limit), Counts{}) << limit;
        EXPECT_EQ(capture.Errors().size(), 1u) << limit;
    }
    EXPECT_EQ(TimeRewardCalculator::CalculateBlueprints(-60000, 5, 60), Counts{}) << "a clock behind the start";
}

// Amounts are whole minutes times the rate: 3599999 ms is 59 minutes, so 59 * 40 = 2360. A product
// past the int range stops at the largest int. 16777217 is 2^24 + 1, which a float cannot hold, so
// it becomes 16777216.
TEST(TimeRewardCalculatorTest, SoftCurrencyByWholeMinutes) {
    struct Case {
        std::int64_t capped;
        std::int64_t rate;
        int amount;
    } cases[] = {
        {59999, 40, 0},
        {60000, 40, 40},
        {3599999, 40, 2360},
        {-120000, 40, 0},  // behind the start: nothing, never a debt
        {3600000, 0, 0},   // Benefits not owned
        {std::numeric_limits<std::int64_t>::max(), 1000, std::numeric_limits<int>::max()},
        {16777217LL * 60000, 1, 16777216},  // through single precision
    };
    for (const auto& c : cases) EXPECT_EQ(TimeRewardCalculator::CalculateSC(c.capped, c.rate), c.amount) << c.capped;
}

TEST(TimeRewardCalculatorTest, ElapsedAndCapped) {
    EXPECT_EQ(TimeRewardCalculator::Elapsed(1000, 4000), 3000);
    // A clock behind the start gives a negative span, which is passed on and not clamped here.
    EXPECT_EQ(TimeRewardCalculator::Elapsed(5000, 4000), -1000);
    EXPECT_EQ(TimeRewardCalculator::Capped(3000, 2000), 2000);
    EXPECT_EQ(TimeRewardCalculator::Capped(2000, 2000), 2000);
    // The cap is an upper bound only, so the reward functions have to handle negative spans
    // themselves.
    EXPECT_EQ(TimeRewardCalculator::Capped(-1000, 2000), -1000);
}

TEST(TimeRewardCalculatorTest, AClaimAtAMomentIsBothRewardsOverTheCappedAccrual) {
    // The start time and the seed. This is the first seed of KnownDraws, so an hour at limit 60
    // must give the same counts.
    const Json::TimeReward reward{1000000, 12345};
    // Three hours elapsed, capped to one.
    const auto award = TimeRewardCalculator::Calculate(reward, 1000000 + 3 * 3600000, 3600000, 60, 40);
    EXPECT_EQ(award.sc, 60 * 40);
    EXPECT_EQ(award.blueprints, (Counts{29, 18, 22, 31, 25}));
    // The first two counts change places in the conversion: 29 and 18 become 18 and 29. Draw order
    // is therefore not field order.
    EXPECT_EQ(TimeRewardCalculator::ToBlueprints(award.blueprints), (Json::Blueprints{18, 29, 22, 31, 25}));
    // One millisecond before the start, so the elapsed time is -1 and both rewards are empty.
    const auto early = TimeRewardCalculator::Calculate(reward, 999999, 3600000, 60, 40);
    EXPECT_EQ(early.sc, 0);
    EXPECT_EQ(early.blueprints, Counts{});
}

// ---- Soft to hard currency ----

TEST(CurrencyConversionTest, ThePriceOverThePlayersPacks) {
    const std::vector<CurrencyConversion::CurrencyPack> catalog = {{10, 100, "a"}, {80, 1000, "b"}, {300, 5000, "c"}};
    const auto packs = CurrencyConversion::UserSCPacks(catalog, 2);
    ASSERT_EQ(packs.size(), 3u);
    // The catalog's 1000 is multiplied by 60 and by the given 2, while price and id stay as they
    // were.
    EXPECT_EQ(packs[1].amount, 120000);
    EXPECT_EQ(packs[1].price, 80);
    EXPECT_EQ(packs[1].id, "b");
    struct Case {
        int amount;
        int price;
    } cases[] = {{120000, 80}, {60000, 52}, {1200000, 600}, {1, 2}, {0, 2}, {-50000, 1}};
    // A pack's own amount costs that pack's price. The largest pack comes to 5000 * 120 = 600000
    // for 300, and twice that costs 600. Zero still costs 2, and a negative amount ends at 1.
    for (const Case& c : cases) EXPECT_EQ(CurrencyConversion::ConvertSCtoHC(packs, c.amount), c.price) << c.amount;

    engine::LogCapture capture;
    EXPECT_EQ(CurrencyConversion::ConvertSCtoHC({}, 500), 1);
    EXPECT_TRUE(capture.ContainsError("no currency packs"));
}

TEST(CurrencyConversionTest, TheBenefitsStat) {
    TitleData::SkillsData skills;
    // Stats are looked up by skill type, so the rows must exist before the Benefits row is filled.
    skills.stats.assign(8, {});
    skills.stats[static_cast<int>(SkillType::Benefits)] = {3, 5, 9};
    EXPECT_EQ(CurrencyConversion::BenefitsStat(skills, 1), 5);
    EXPECT_EQ(CurrencyConversion::BenefitsStat(skills, 7), 9) << "past the table: the last level";
    EXPECT_EQ(CurrencyConversion::BenefitsStat(skills, -1), 2) << "not owned: level 0's stat minus 1";
}

}  // namespace
}  // namespace drennvale
