/*
 * Checks that a gradient evaluates its colour keys and alpha keys as two independent tracks. Each
 * track is sorted by time, blended linearly between neighbouring keys and held at its end values
 * beyond them.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using engine::Color;
using engine::Gradient;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysApart) {
    // Alpha reaches 0 at 0.5 while the colour runs on to 1. At 0.25 the colour is a quarter of the
    // way to blue, but alpha is already halfway, at 0.5.
    const Gradient gradient({{Color::red, 0}, {Color::blue, 1}}, {{1, 0}, {0, 0.5f}});
    struct Case {
        float time;
        Color expected;
    };
    const Case cases[] = {
        {0, {1, 0, 0, 1}},
        {0.25f, {0.75f, 0, 0.25f, 0.5f}},
        {0.5f, {0.5f, 0, 0.5f, 0}},
        {1, {0, 0, 1, 0}},
        {-3, {1, 0, 0, 1}},
        {7, {0, 0, 1, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}},
    };
    // Times outside 0 to 1 take the nearest end, and NaN gives the same colour as time 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(gradient.Evaluate(c.time), c.expected);
    }
}

TEST(GradientTest, KeysAreSortedAndHeldOutsideTheirRange) {
    // The colour keys are given in reverse. Time 0.5 is midway between 0.2 and 0.8, hence half
    // white and half green. A single alpha key applies at all times.
    const Gradient gradient({{Color::green, 0.8f}, {Color::white, 0.2f}}, {{0.5f, 0.6f}});
    ExpectColor(gradient.Evaluate(0), {1, 1, 1, 0.5f});
    ExpectColor(gradient.Evaluate(0.5f), {0.5f, 1, 0.5f, 0.5f});
    ExpectColor(gradient.Evaluate(1), {0, 1, 0, 0.5f});
}

TEST(GradientTest, WithoutKeysItIsOpaqueWhite) {
    ExpectColor(Gradient{}.Evaluate(0.3f), Color::white);
    const Gradient single({{Color::red, 0}}, {{1, 0}});
    ExpectColor(single.Evaluate(0.9f), Color::red);
}

}  // namespace
