/*
 * Fixes the numeric behaviour of the vector types: handedness, thresholds for tiny vectors,
 * clamping of interpolation and steps, and the sign of angles. Vector3 carries the main cases,
 * with Vector2 checked beside it where it offers the same operation. Exact equality is used where
 * the arithmetic comes out in whole numbers, and Near or a tolerance where roots or trigonometry
 * are involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

using namespace engine;

// Evaluated at compile time, so these operations must stay constexpr and a change of handedness
// stops the build. Here the x component is 1 * 1 - 0 * 0 = 1, which is right.
static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right, "left-handed: up x forward = right");
static_assert(Vector3::Cross(Vector3::forward, Vector3::right) == Vector3::up);
static_assert(Vector3(Vector2{1, 2}) == Vector3{1, 2, 0});
static_assert(Vector4(Vector3{1, 2, 3}, 4).xyz() == Vector3{1, 2, 3});

TEST(Vector3, NormalizeBelowTheThresholdIsZero) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The first row has length 5, giving 3 / 5 and 4 / 5. The tiny rows sit on both sides of the
    // cutoff, so moving it past either one changes a result.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, 0, 0}, {0, 0, 0}}, {{9e-6f, 0, 0}, {0, 0, 0}},  // below 1e-5
        {{2e-5f, 0, 0}, {1, 0, 0}},                                                        // just above
        {{0, -1e-3f, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::Normalize(c.v), c.expected, 1e-6f)) << c.v;
        EXPECT_TRUE(Near(c.v.normalized(), c.expected, 1e-6f)) << c.v;
        // The static, the const and the in-place form must agree, and the last one needs a copy
        // because the table is const.
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, c.expected, 1e-6f)) << c.v;
    }
    EXPECT_EQ((Vector2{1e-6f, 0}.normalized()), Vector2::zero);
    EXPECT_TRUE(Near(Vector2{0, -5}.normalized(), Vector2::down));
}

TEST(Vector3, AngleIsUnsignedAndZeroForDegenerateVectors) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // Left and right both give 90, as no side is reported. A zero or nearly zero vector has no
    // direction, so the answer is 0 and not NaN.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90}, {Vector3::forward, Vector3::left, 90},
        {Vector3::forward, Vector3::back, 180}, {Vector3::forward, {0, 0, 7}, 0},
        {{1, 1, 0}, Vector3::right, 45},        {Vector3::zero, Vector3::right, 0},
        {{1e-9f, 0, 0}, Vector3::up, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f) << c.from << c.to;
    EXPECT_NEAR(Vector2::Angle(Vector2::up, Vector2::left), 90.0f, 1e-3f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::left), 0.0f);
}

TEST(Vector3, SignedAngleFollowsTheAxis) {
    // Positive about up is a turn to the right, as with positive yaw.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
    // Flipping the axis flips the sign while the vectors stay the same.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-3f);
    // In 2D, positive is counterclockwise, so right to up is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::down), -90.0f, 1e-3f);
}

TEST(Vector3, InterpolationAndSteps) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{20, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3), (Vector3{3, 0, 0}));
    // A step longer than the remaining distance ends on the target exactly.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2{0, 4}, 1), (Vector2{0, 1}));

    // Slerp keeps the arc: halfway between forward and right, lengths interpolated.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f), Vector3{1, 0, 1}.normalized() * 2));
    // The factor is clamped to 1, so 5 gives the end point.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 5), Vector3::right));
    // Opposite vectors span no unique plane, so the path between them is a free choice. Only the
    // unit length and the right angle at halfway are fixed.
    const Vector3 opposite = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward), 0.0f, 1e-5f);

    // The angle limit is in radians, hence the factor that turns 30 degrees into about 0.524.
    // Length has its own limit: it grows from 1 by 0.5 towards 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 2, 30 * 0.01745329f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, turned), 30.0f, 1e-2f);
    EXPECT_NEAR(turned.magnitude(), 1.5f, 1e-5f);
    // Both limits exceed what is left, so direction and length reach the target together.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 2, 10, 10), Vector3::right * 2));
}

TEST(Vector3, ProjectionsAndClamps) {
    const Vector3 v{3, 4, 5};
    // The normal need not have unit length: the dot product 8 over the squared length 4 scales (0,
    // 2, 0) by 2.
    EXPECT_EQ(Vector3::Project(v, Vector3{0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), (Vector3{3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    // The dot product is -1, so twice the normal is added and y goes from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(Vector3{1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3{0, 0, 10}, 2), Vector3{0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude(v, 100), v);
    // Length 5 is brought down to 1 with the direction kept, which gives 3 / 5 and 4 / 5.
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2{3, 4}, 1), Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Vector3::Scale(v, Vector3{2, 0, -1}), (Vector3{6, 0, -5}));
    EXPECT_EQ(Vector3::Min(v, Vector3{4, 1, 5}), (Vector3{3, 1, 5}));
    EXPECT_EQ(Vector3::Max(v, Vector3{4, 1, 5}), (Vector3{4, 4, 5}));
    EXPECT_EQ(v[0] + v[1] + v[2], 12.0f);
}
