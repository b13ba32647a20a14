/*
 * Lets tests print vectors and quaternions and compare them within a tolerance. The comparisons
 * return an AssertionResult, so a test can wrap them in EXPECT_TRUE and still see both values on
 * failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// These operators sit in the namespace of the types they print, where argument-dependent lookup
// finds them. They are inline because several sources may include this header.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

// The tolerance limits the distance between the points, not each axis. A NaN distance fails the
// comparison and so counts as a failure.
inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Being off by 0.00008 on both axes is a distance of about 0.00011, which exceeds the default
// tolerance.
inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    if (Vector2::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// The same rotation (q and -q included) within `degrees`.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float degrees = 0.01f) {
    // Kept in a variable so that the failure message can report the measured angle.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " differs from " << expected << " by " << angle << " degrees";
}

}  // namespace engine
