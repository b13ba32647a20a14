/*
 * Pins down the scalar math helpers at the inputs where implementations tend to differ: halves,
 * values beyond the int range, angles across the wrap and empty or zero arguments. Most checks are
 * tables of hand-worked values. Damping and noise are sampled over many steps instead, because
 * what matters there is a property of the whole run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

using namespace engine;

TEST(Mathf, RoundToIntRoundsHalvesToEven) {
    struct Case {
        float v;
        int expected;
    };
    // 1e6 + 0.5 is exactly representable as a float, so it is a true half and goes to the even
    // 1000000.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {-3.5f, -4}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {7.0f, 7},  {0.0f, 0},   {1e6f + 0.5f, 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        // Round keeps the float type. A result of -0 for -0.5 would also pass, since it compares
        // equal to 0.
        EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.expected)) << c.v;
    }
    // Floor/Ceil go by direction; casts would truncate toward zero instead.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(static_cast<int>(-1.5f), -1);
}

TEST(Mathf, ToIntConversionsSaturateOutsideTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float v;
        int expected;
    };
    // Near 2^31 floats are 128 apart, so 2147483520 is the largest one that fits an int and
    // 2147483648 must already saturate. A plain cast of such a value is undefined behaviour in
    // C++. NaN becomes 0.
    const Case cases[] = {
        {1e10f, kMax},  {Mathf::Infinity, kMax},         {2147483648.0f, kMax},  {2147483520.0f, 2147483520},
        {-1e10f, kMin}, {Mathf::NegativeInfinity, kMin}, {-2147483648.0f, kMin}, {nan, 0},
    };
    // None of these values has a fraction, so all four conversions must agree on them.
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::TruncToInt(c.v), c.expected) << c.v;
    }
    EXPECT_EQ(Mathf::TruncToInt(-2.7f), -2);
    EXPECT_EQ(Mathf::TruncToInt(2.7f), 2);
}

TEST(Mathf, DeltaAngleWrapsIntoHalfTurn) {
    struct Case {
        float current, target, expected;
    };
    // The result is the short way round with its sign: 350 to 10 is 20, not -340. A half turn
    // comes out as +180, also when the target is 540.
    const Case cases[] = {
        {0, 90, 90}, {90, 0, -90},     {350, 10, 20},    {10, 350, -20}, {0, 180, 180}, {0, 540, 180},
        {720, 0, 0}, {-170, 170, -20}, {1080, 1090, 10}, {0, -190, 170}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-3f) << c.current << " -> " << c.target;
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, MoveTowardsAngleTakesTheShortWayAndLands) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The result continues from the current angle and is not wrapped: 170 to -170 is a turn of 20,
    // and a step of 15 gives 185. Only when the step covers the whole turn is the target returned
    // as given.
    const Case cases[] = {
        {350, 10, 5, 355},  // across 0 forwards
        {10, 350, 5, 5},    // across 0 backwards
        {350, 10, 30, 10},  // lands on the target as given, not 370
        {0, 270, 45, -45},  // 270 is 90 to the left
        {170, -170, 15, 185}, {0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-3f)
            << c.current << " -> " << c.target;
    }
    // LerpAngle adds its share of the turn to the start: 350 + 0.5 * 20 = 360. A factor of 3
    // clamps to 1 and gives 370, not 10, unlike MoveTowardsAngle.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-3f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 3), 370.0f, 1e-3f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10.0f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Max({1.0f, 7.0f, -3.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({4, -2, 9}), -2);
    // An empty list gives 0, so it can't be told from a list whose maximum is 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A range of zero width would divide by zero, so it answers 0.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    // Repeat stays at or above 0 and below the length, so -1 wraps to 2, where fmod would keep -1.
    // 7.5 is three whole lengths and gives 0.
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(7.5f, 2.5f), 0.0f, 1e-6f);
    // The value climbs to 2 and comes back, with a period of 4: 3 is one past the top, and 5 is 1
    // into the next climb.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1.0f, 1e-6f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    // This sum is the next float above 1, the smallest difference there can be on that side.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // Zero needs its own check, because the usual v & (v - 1) test would accept it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    // A power of two is returned unchanged, not doubled.
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0;
    float value = 0;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // velocity is read and updated by each call and has to be carried from step to step. 200
        // steps of 0.02 make 4 seconds, many times the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 0.02f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);

    // The speed limit caps each step; a zero step changes nothing.
    velocity = 0;
    // A top speed of 5 over 0.1 seconds allows a move of 0.5, plus a little for rounding.
    const float limited = Mathf::SmoothDamp(0, 100, velocity, 1, 0.1f, 5);
    EXPECT_LE(limited, 0.5f + 1e-4f);
    float v0 = 3;
    // With no time passed the value stays at 4 and the stored velocity of 3 is kept.
    EXPECT_EQ(Mathf::SmoothDamp(4, 100, v0, 1, 0), 4.0f);
    EXPECT_EQ(v0, 3.0f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Lattice points are 0.5.
    for (int i = -3; i <= 3; ++i) EXPECT_EQ(Mathf::PerlinNoise(static_cast<float>(i), static_cast<float>(2 * i)), 0.5f);

    // Both start at the opposite end of the range, so the samples pull them apart.
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 4000; ++i) {
        // The uneven steps keep most samples off the lattice, and x runs from -200 to about 348,
        // so both signs are covered.
        const float x = i * 0.137f - 200;
        const float y = i * 0.071f + 3;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        lo = Mathf::Min(lo, n);
        hi = Mathf::Max(hi, n);
        // Smooth: a tiny step moves the value a tiny amount.
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 5e-3f);
    }
    // A function that returned 0.5 everywhere would pass all the checks above, so the samples must
    // also spread widely.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(1e30f, -1e30f), 0.5f);  // huge inputs stay defined
}
