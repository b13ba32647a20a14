#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

// A box of zero size on one axis is a plane patch: a ray meets it on the side it comes from.
TEST(PhysicsFlatBox, ARayMeetsAFlatBoxWithTheNormalFacingTheRay) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            Engine engine;
            Vector3 size{2, 2, 2};
            size[axis] = 0.0f;
            MakeBox({0, 0, 0}, size);
            Vector3 origin;
            origin[axis] = 5.0f * side;
            // Off the box's centre, within its extent.
            origin[(axis + 1) % 3] = 0.25f;
            Vector3 direction;
            direction[axis] = -side;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(origin, direction, hit)) << axis << " " << side;
            Vector3 expected;
            expected[axis] = side;
            EXPECT_EQ(hit.normal, expected) << "axis " << axis << " from " << side;
            EXPECT_FLOAT_EQ(hit.distance, 5.0f);
        }
    }
}

}  // namespace
