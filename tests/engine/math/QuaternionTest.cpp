/*
 * Pins down the rotation conventions that callers of Quaternion rely on: axis directions, the
 * order in which Euler angles apply, and the ranges they read back in. Results are compared by
 * what they do to a vector or through SameRotation wherever several component sets or angle
 * triples describe one rotation. Exact equality is kept for cases that must return a given value,
 * such as identity for degenerate input. The later tests cover building rotations from directions,
 * inverting them and moving between two of them.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

using namespace engine;

TEST(Quaternion, EulerAxisConventions) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // positive yaw turns right
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // positive pitch looks down
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{0, 0, 90}, Vector3::right, Vector3::up},  // positive roll turns right into up
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, 90, 0}, Vector3::right, Vector3::back},
        // Z first, then X, then Y: roll right->up, pitch up->forward, yaw forward->right.
        {{90, 90, 90}, Vector3::right, Vector3::right},
        // Pitch first applies before yaw: forward -> down -> (yaw leaves down alone).
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{45, 90, 0}, Vector3::forward, Vector3{0.70710678f, -0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "euler " << c.euler << " on " << c.input;
    }
}

TEST(Quaternion, EulerComposesYawPitchRoll) {
    const Quaternion q = Quaternion::Euler(30, 50, 70);
    // The rightmost factor acts first, so this product rolls by 70, pitches by 30 and then yaws by
    // 50, all about fixed axes.
    const Quaternion expected = Quaternion::AngleAxis(50, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                                Quaternion::AngleAxis(70, Vector3::forward);
    EXPECT_TRUE(SameRotation(q, expected, 1e-3f));
}

// Angles go in, become a quaternion and come back as the canonical triple, so the triple may
// differ from the input while the rotation may not. For example, a yaw of 725 is two full turns
// plus 5 and reads back as 5.
TEST(Quaternion, EulerRoundTripReadsBackInRange) {
    struct Case {
        Vector3 input;
        Vector3 expected;  // in [0, 360)
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{89, 45, 10}, {89, 45, 10}},
        {{-89, 200, 350}, {271, 200, 350}},
        {{89.9f, 30, 0}, {89.9f, 30, 0}},
        // Pitch past vertical flips yaw and roll by half a turn: same rotation, canonical angles.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.input;
            EXPECT_LT(e[i], 360.0f) << c.input;
            // Comparing through DeltaAngle accepts a reading just below 360 where 0 is expected; a
            // plain difference would be almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 0.02f) << c.input << " read " << e;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.input), 0.02f)) << c.input;
    }
}

TEST(Quaternion, EulerAtVerticalPitchKeepsTheRotation) {
    // Yaw and roll share an axis here; any split is fine as long as it is the same rotation.
    const Vector3 inputs[] = {{90, 0, 0}, {90, 30, 40}, {-90, 10, 70}, {270, 123, 0}, {89.999f, 10, 20}};
    for (const Vector3& input : inputs) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << input << " read " << e;
        // A downward pitch reads near 90 and an upward one near 270, which is -90 the short way
        // round; the absolute value lets one check serve both.
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(e.x, 0)), 90.0f, 0.01f) << input;
    }
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    const Vector3 directions[] = {
        Vector3::forward, Vector3::back,   Vector3::right, Vector3::left, {1, 1, 1},
        {-3, 0.5f, 2},    {0, -1, 0.001f}, Vector3::up,    Vector3::down,
    };
    for (const Vector3& d : directions) {
        // The directions are deliberately not unit length, so the result must depend on direction
        // alone and still be a unit quaternion.
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << d;
        const Vector3 up = q * Vector3::up;
        // Up stays as upright as the direction allows, and right stays level.
        if (std::fabs(d.normalized().y) < 0.99f) {
            // Near the vertical, the default up is almost parallel to the direction and no longer
            // fixes the roll, so these two checks skip the last three directions in the table.
            EXPECT_GT(up.y, 0.0f) << d;
            EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f) << d;
        }
    }
}

TEST(Quaternion, LookRotationSpecialCases) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // A direction this short counts as zero, because normalizing it would mostly amplify rounding
    // error.
    EXPECT_EQ(Quaternion::LookRotation(Vector3{1e-7f, 0, 0}), Quaternion::identity);
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Straight down with the default up: a plain pitch, the top facing the old forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
    // A custom up is honoured.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));
}

TEST(Quaternion, FromToRotationAndAngleAxis) {
    // The opposite pairs are the hard ones: their cross product is zero and gives no axis, so any
    // perpendicular axis will do. Only the landing direction is checked for that reason.
    const Vector3 pairs[][2] = {
        {Vector3::forward, Vector3::right}, {Vector3::up, {1, 2, 3}}, {Vector3::forward, Vector3::back},
        {Vector3::right, Vector3::left},    {{2, 0, 0}, {2, 0, 0}},
    };
    for (const auto& p : pairs) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized()))
            << p[0] << " -> " << p[1];
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);

    float angle = 0;
    Vector3 axis;
    // The axis has length 2 on purpose: the angle must remain 130 and the axis must come back with
    // unit length.
    Quaternion::AngleAxis(130, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 130.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::up));
    Quaternion::identity.ToAngleAxis(angle, axis);
    // A zero rotation has no meaningful axis, so only the angle is checked.
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, InverseAndComposition) {
    const Quaternion a = Quaternion::Euler(20, 40, 60);
    const Quaternion b = Quaternion::Euler(-10, 100, 5);
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity));
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));  // b applies first
    // Undoing a rotation on a concrete vector also catches an inverse that is wrong in a way the
    // identity comparison above would tolerate.
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 70, 0)), 70.0f, 1e-3f);
    // q and -q are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion{-a.x, -a.y, -a.z, -a.w}), 0.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndLerpClampAndTakeTheShortWay) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 350, 0);  // 20 degrees away going left
    struct Case {
        float t;
        float expectedYaw;
    };
    // The arc runs from 10 through 0 to 350, so halfway is 0 and not 180. Only the ends and the
    // midpoint appear because a normalized linear blend matches Slerp there, but drifts from it in
    // between.
    const Case cases[] = {{-1, 10}, {0, 10}, {0.5f, 0}, {1, 350}, {2, 350}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, c.t), Quaternion::Euler(0, c.expectedYaw, 0))) << c.t;
        EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, c.t), Quaternion::Euler(0, c.expectedYaw, 0))) << c.t;
    }
    // The unclamped form extrapolates.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2), Quaternion::Euler(0, 330, 0)));
    // Against the negated target the result is still the short way.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    // The sign flip makes the dot product negative; without correcting for it, the blend would
    // take the long way round and miss identity.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::identity));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    // A step of 200 exceeds the 90 degrees that remain, so the result stops at the target without
    // overshooting.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    // With no angle left to cover, the target must come back exactly, with no division by a zero
    // angle.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(Quaternion, NormalizeAndZero) {
    EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::identity);
    // Dividing by the length, about 2.828, leaves y and w at 0.7071, the sine and cosine of 45
    // degrees, which is a yaw of 90.
    const Quaternion n = Quaternion::Normalize(Quaternion{0, 2, 0, 2});
    EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(n, Quaternion::Euler(0, 90, 0)));
}
