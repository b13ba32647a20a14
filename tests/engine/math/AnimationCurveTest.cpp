/*
 * Pins down how a curve interpolates between its keys, what it returns outside them and how it
 * keeps them in order. Curves from the factory functions and from hand-written keys go through the
 * same Evaluate, and the expected values are worked out from the cubic Hermite form. The four
 * numbers of a Keyframe are time, value, incoming slope and outgoing slope.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, EvaluatesAndClampsAtTheEnds) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // The scaled ease at time 1 of 4 has s = 0.25, so it gives 10 + 20 * 0.15625 = 13.125. In the
    // three-key case the second segment leaves key 1 with its outgoing slope of -2: 0.5 * 1 +
    // 0.125 * -2 = 0.25. Using the incoming slope of 1 instead would give 0.625.
    const Case cases[] = {
        {"empty", AnimationCurve{}, 0.5f, 0},
        {"single key", AnimationCurve{Keyframe{1, 7}}, -10, 7},
        {"linear start", AnimationCurve::Linear(0, 0, 2, 10), 0, 0},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 1, 5},
        {"linear before", AnimationCurve::Linear(0, 0, 2, 10), -1, 0},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 10), 3, 10},
        {"linear offset", AnimationCurve::Linear(1, 4, 3, 0), 2.5f, 1},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},  // 3s^2 - 2s^3
        {"ease scaled", AnimationCurve::EaseInOut(0, 10, 4, 30), 1, 13.125f},
        {"ease after", AnimationCurve::EaseInOut(0, 0, 1, 1), 5, 1},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3},
        // Tangents are slopes, scaled by the segment length: 0 -> 0 with slopes 1 over 2 s,
        // (h10 + h11) * 2 with h10 = s^3 - 2s^2 + s, h11 = s^3 - s^2: 0 at s = 0.5, 0.1875 at s = 0.25.
        {"tangents middle", AnimationCurve{Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 1, 0}}, 1, 0},
        {"tangents quarter", AnimationCurve{Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 1, 0}}, 0.5f, 0.1875f},
        {"three keys second segment", AnimationCurve{Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 1, -2}, Keyframe{2, 0, 0, 0}},
         1.5f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, EaseStartsAndEndsAtRest) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Slopes are estimated over a short step. Near its start the ease is about 3t^2, so the
    // estimate is about 3h = 0.003, which fits the tolerance of 0.01.
    const float h = 1e-3f;
    EXPECT_NEAR((ease.Evaluate(h) - ease.Evaluate(0)) / h, 0.0f, 1e-2f);
    EXPECT_NEAR((ease.Evaluate(1) - ease.Evaluate(1 - h)) / h, 0.0f, 1e-2f);
    // Linear has the slope throughout.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 4);
    EXPECT_NEAR((linear.Evaluate(h) - linear.Evaluate(0)) / h, 4.0f, 1e-2f);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
    AnimationCurve curve;
    // AddKey returns the index at which the key landed. Time 0 goes in front of time 2 and also
    // gets 0, so earlier indices can shift with each insertion.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a second key at the same time is refused
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    // The refused key left the value at 10, and evaluating exactly at a key gives its value
    // without rounding.
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    curve.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(curve.length(), 3);
    // Keys passed to the constructor are sorted too.
    EXPECT_EQ(AnimationCurve({Keyframe{3, 1}, Keyframe{1, 0}}).keys().front().time, 1.0f);
}
