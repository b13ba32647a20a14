/*
 * Checks that TRS matrices scale, then rotate, then translate points, that vectors skip the
 * translation, and that position, rotation and scale can be read back from the matrix.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

TEST(Matrix4x4, TrsPlacesAPointByScaleThenRotationThenTranslation) {
    const Quaternion turn = Quaternion::Euler(0, 90, 0);  // +z turns to +x
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, turn, {2, 3, 4});
    // Scale makes z 4, the turn moves it to +x, then the translation adds (1, 2, 3).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 1}), {1 + 4, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 1, 0}), {1, 2 + 3, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 4}));
    EXPECT_TRUE(SameRotation(m.rotation(), turn));
}

TEST(Matrix4x4, ProductAppliesTheRightHandSideFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({5, 0, 0}, Quaternion::identity, Vector3::one);
    const Matrix4x4 grow = Matrix4x4::TRS(Vector3::zero, Quaternion::identity, {2, 2, 2});
    // With grow first, 1 becomes 2, then 7; with move first, 1 becomes 6, then 12.
    EXPECT_TRUE(Near((move * grow).MultiplyPoint3x4({1, 0, 0}), {7, 0, 0}));
    EXPECT_TRUE(Near((grow * move).MultiplyPoint3x4({1, 0, 0}), {12, 0, 0}));
    EXPECT_EQ(Matrix4x4::identity * move, move);
    EXPECT_NE(move, grow);
}

}  // namespace
}  // namespace engine
