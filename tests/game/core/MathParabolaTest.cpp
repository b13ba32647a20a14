/*
 * Checks the parabola helper in three and two dimensions: a point on the straight line from start
 * to end, raised by an arc of 4 * height * t * (1 - t). The arc is zero at both ends and equals
 * the height at t = 0.5.
 */
#include "game/core/utilities/MathParabola.h"

#include <gtest/gtest.h>

namespace drennvale {
namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathParabola, ArcPeaksAtTheMiddleAndEndsAtTheEndPoints) {
    const Vector3 start(0, 0, 0), end(10, 0, 0);
    ExpectNear(MathParabola::Parabola(start, end, 2, 0.5f), {5, 2, 0});
    ExpectNear(MathParabola::Parabola(start, end, 2, 0), start);
    ExpectNear(MathParabola::Parabola(start, end, 2, 1), end);
    // The rise is 4 * 2 * 0.25 * 0.75 = 1.5.
    ExpectNear(MathParabola::Parabola(start, end, 2, 0.25f), {2.5f, 1.5f, 0});
}

TEST(MathParabola, HeightIsAboveTheSlopedLineAndTIsNotClamped) {
    const Vector3 start(1, 2, 3), end(5, 10, -5);
    // y = rise + straight-line y; x and z follow the line.
    ExpectNear(MathParabola::Parabola(start, end, 3, 0.5f), {3, 3 + 6, -1});
    // At t = 2 the rise is 4 * 3 * 2 * -1 = -24 and the line reaches 2 + 8 * 2 = 18.
    ExpectNear(MathParabola::Parabola(start, end, 3, 2.0f), {9, -24 + 18, -13});
    ExpectNear(MathParabola::Parabola(start, end, 3, -1.0f), {-3, -24 - 6, 11});
}

TEST(MathParabola, TwoDimensionalArc) {
    // The line is at y = 2 halfway, and the full height of 2 comes on top.
    const Vector2 p = MathParabola::Parabola(Vector2(0, 1), Vector2(4, 3), 2, 0.5f);
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 2 + 2, 1e-5f);
    const Vector2 end = MathParabola::Parabola(Vector2(0, 1), Vector2(4, 3), 2, 1);
    EXPECT_NEAR(end.x, 4, 1e-5f);
    EXPECT_NEAR(end.y, 3, 1e-5f);
}

}  // namespace
}  // namespace drennvale
