/*
 * Pins down a seeded linear congruential generator, whose exact sequence matters because the same
 * seed must replay the same results. Draws are compared with fixture vectors, with values worked
 * out by hand, and at the edges of NextRange. The tests read the public state after a call to see
 * how many draws it consumed, which a returned value alone can't show.
 */
#include "game/core/utilities/RandomNumberGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "engine/math/Random.h"

namespace drennvale::Utils {
namespace {

nlohmann::json Vectors() {
    // Made by tests/fixtures/core/make_rng_vectors.py, which implements the rules independently.
    std::ifstream in(std::string(DRENN_FIXTURES_DIR) + "/core/rng_vectors.json");
    EXPECT_TRUE(in);
    return nlohmann::json::parse(in);
}

TEST(RandomNumberGenerator, DrawsMatchTheIndependentReferenceVectors) {
    const auto doc = Vectors();
    ASSERT_GE(doc["vectors"].size(), 4u);
    for (const auto& vector : doc["vectors"]) {
        const auto seed = vector["seed"].get<std::int64_t>();
        RandomNumberGenerator plain(seed);
        for (const auto& expected : vector["nextInt"]) EXPECT_EQ(plain.NextInt(), expected.get<std::int64_t>()) << seed;

        // Mixes plain and ranged draws on one generator. Checking the state after each call
        // catches a wrong number of draws at the call that caused it, not several calls later.
        RandomNumberGenerator replay(seed);
        for (const auto& call : vector["calls"]) {
            const auto value = call["range"].is_null() ? replay.NextInt()
                                                       : replay.NextRange(call["range"][0].get<std::int64_t>(),
                                                                          call["range"][1].get<std::int64_t>());
            EXPECT_EQ(value, call["value"].get<std::int64_t>()) << seed << " " << call.dump();
            EXPECT_EQ(replay.state, call["stateAfter"].get<std::int64_t>()) << seed << " " << call.dump();
        }
    }
}

TEST(RandomNumberGenerator, KnownFirstDraws) {
    RandomNumberGenerator zero(0);
    EXPECT_EQ(zero.state, 0);  // nothing is drawn at construction
    EXPECT_EQ(zero.NextInt(), 1013904223);
    // One step is (1664525 * state + 1013904223) mod 2147483647. From state 0 the product vanishes
    // and the increment itself comes out; the second draw feeds that value back in.
    EXPECT_EQ(zero.NextInt(), (1664525LL * 1013904223LL + 1013904223LL) % 2147483647LL);
    // A seed equal to the modulus is congruent to 0, so its first draw matches that of seed 0.
    EXPECT_EQ(RandomNumberGenerator(2147483647).NextInt(), 1013904223);
}

TEST(RandomNumberGenerator, RangeOfOneValueConsumesOneDraw) {
    RandomNumberGenerator g(12345), reference(12345);
    // Both bounds are inclusive, so the result is known in advance, yet the state must still
    // advance by one draw to keep later results in step.
    EXPECT_EQ(g.NextRange(5, 5), 5);
    reference.NextInt();
    EXPECT_EQ(g.state, reference.state);
}

TEST(RandomNumberGenerator, WidestRangeRejectsOnlyTheTopDraw) {
    // With range m - 1, r is 1: a draw below m - 1 comes back unchanged.
    RandomNumberGenerator g(7), reference(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(g.NextRange(0, 2147483645), reference.NextInt());

    // From state 1080971849 the next draw is m - 1 (solved by hand: (m - 1 - c) / a mod m), which no range
    // accepts; the draw after it, 1012239698, is taken.
    constexpr std::int64_t beforeTop = 1080971849;
    RandomNumberGenerator probe(beforeTop);
    ASSERT_EQ(probe.NextInt(), 2147483646);
    // The top draw is congruent to -1, so the next one is 1013904223 - 1664525 = 1012239698. The
    // wide range returns that draw as it is, while the range 5 to 5 maps it to 5.
    for (const auto& [min, max, expected] :
         {std::tuple<std::int64_t, std::int64_t, std::int64_t>{0, 2147483645, 1012239698}, {5, 5, 5}}) {
        RandomNumberGenerator top(beforeTop);
        EXPECT_EQ(top.NextRange(min, max), expected);
        EXPECT_EQ(top.state, 1012239698) << "two draws consumed";
    }
}

TEST(RandomNumberGenerator, InvalidRangesThrow) {
    RandomNumberGenerator g(1);
    constexpr auto lo = std::numeric_limits<std::int64_t>::min();
    constexpr auto hi = std::numeric_limits<std::int64_t>::max();
    // The pair 0 to 2147483646 spans 2147483647 values, one more than the widest range allowed.
    // The pairs built from the 64-bit limits would overflow a plain max - min + 1, so they have to
    // be refused without relying on that sum.
    for (const auto& [min, max] :
         {std::pair<std::int64_t, std::int64_t>{3, 2}, {0, 2147483646}, {-1, 2147483646}, {lo, hi}, {0, hi}, {hi, lo}}) {
        EXPECT_THROW(g.NextRange(min, max), std::invalid_argument) << min << " " << max;
    }
    EXPECT_EQ(g.state, 1) << "a refused range draws nothing";
    try {
        g.NextRange(3, 2);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RandomNumberGenerator::NextRange: max (2) is below min (3)");
    }
}

}  // namespace
}  // namespace drennvale::Utils

namespace drennvale::Utils {
namespace {

TEST(RandomNumberGenerator, SeedMinusOneDrawsTheSeedFromTheEngineSource) {
    engine::Random::Reset();
    // The scripted values are the two ends of the engine source: 0.0 gives seed 0 and 1.0 gives
    // 2147483646, the highest seed allowed.
    engine::Random::ScriptValues({0.0f, 1.0f});
    EXPECT_EQ(RandomNumberGenerator(-1).state, 0);
    EXPECT_EQ(RandomNumberGenerator(-1).state, 2147483646) << "2147483647 itself is excluded";

    RandomNumberGenerator first(-1), second(-1);
    EXPECT_NE(first.state, second.state);
    EXPECT_GE(first.state, 0);
    EXPECT_LT(first.state, 2147483647);
    engine::Random::Reset();

    // Any other seed is kept as given, negative ones included.
    EXPECT_EQ(RandomNumberGenerator(-2).state, -2);
}

}  // namespace
}  // namespace drennvale::Utils
