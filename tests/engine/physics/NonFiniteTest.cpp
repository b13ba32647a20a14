// A collider whose pose has gone NaN or infinite, and a query given such numbers, must answer "nothing
// here": every comparison with NaN is false, which the exact tests would otherwise read as a hit at a NaN
// distance, an overlap, or a push that spreads the NaN into a body's pose.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kStep = 0.02f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tests the box, sphere and capsule fields together, whichever collider made the shape, so a
// broken pose shows wherever it lands.
bool ShapeFinite(const geometry::WorldShape& s) {
    return Finite(s.center) && Finite(s.axes[0]) && Finite(s.axes[1]) && Finite(s.axes[2]) && Finite(s.halfExtents) &&
           std::isfinite(s.radius) && Finite(s.p0) && Finite(s.p1);
}

struct Breakage {
    const char* name;
    std::function<void(Transform*)> apply;
};

// Built on first use and shared by the three tests that break a pose.
const std::vector<Breakage>& Breakages() {
    static const std::vector<Breakage> all = {
        {"NaN position",
         [](Transform* t) {
             t->SetPosition({kNaN, 0, 5});
         }},
        {"NaN rotation", [](Transform* t) { t->SetRotation(Quaternion(kNaN, 0, 0, 1)); }},
        {"infinite scale",
         [](Transform* t) {
             t->SetLocalScale({kInf, 1, 1});
         }},
        {"NaN scale",
         [](Transform* t) {
             t->SetLocalScale({1, kNaN, 1});
         }},
        {"infinite position",
         [](Transform* t) {
             t->SetPosition({0, 0, kInf});
         }},
    };
    return all;
}

// A shape is stored as a function, not as a collider, because the collider has to be created
// inside the engine of its own test case.
struct Shape {
    const char* name;
    std::function<Collider*()> make;  // at (0, 0, 5), in the way of rays along +z from the origin
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> all = {
        {"box",
         [] {
             return static_cast<Collider*>(MakeBox({0, 0, 5}, {2, 2, 2}, 0, "broken"));
         }},
        {"sphere",
         [] {
             return static_cast<Collider*>(MakeSphere({0, 0, 5}, 1.0f, 0, "broken"));
         }},
        {"capsule",
         [] {
             return static_cast<Collider*>(MakeCapsule({0, 0, 5}, 0.5f, 3.0f, 1, "broken"));
         }},
    };
    return all;
}

// Joins the names in result order, with a space after each, so one string comparison covers count,
// order and identity; no results give an empty string.
std::string Names(const std::vector<Collider*>& found) {
    std::string out;
    for (Collider* c : found) out += c->name() + " ";
    return out;
}
// A hit with a NaN or infinite distance is marked, so the right collider at a non-finite distance
// still fails the comparison with "wall ".
std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    for (const RaycastHit& h : hits) out += h.collider->name() + (std::isfinite(h.distance) ? " " : "@NaN ");
    return out;
}

// Runs the 15 pairs of shape and breakage. A sound wall stands behind the broken collider: the
// queries have to pass through to it, which tells a skipped collider from a query that failed
// altogether.
TEST(PhysicsNonFiniteTest, BrokenPosesAreNeverHitNorOverlapped) {
    for (const Shape& shape : Shapes()) {
        for (const Breakage& breakage : Breakages()) {
            SCOPED_TRACE(std::string(shape.name) + ", " + breakage.name);
            Engine engine;
            BoxCollider* wall = MakeBox({0, 0, 20}, {40, 40, 2}, 0, "wall");
            Collider* broken = shape.make();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
            ASSERT_EQ(hit.collider.get(), broken);  // sound, it is in the way
            breakage.apply(broken->transform());
            // Confirms that the breakage reached the world shape, so that what follows is about
            // non-finite numbers and not just a collider moved out of the way.
            ASSERT_FALSE(ShapeFinite(broken->worldShape()));

            const Vector3 o = Vector3::zero, f = Vector3::forward;
            ASSERT_TRUE(Physics::Raycast(o, f, hit));
            EXPECT_EQ(hit.collider.get(), wall);
            EXPECT_FLOAT_EQ(hit.distance, 19.0f);
            // Mask -1 and Collide let in the most colliders, so nothing but the broken pose can
            // exclude one.
            EXPECT_EQ(Names(Physics::RaycastAll(o, f, kInf, -1, QueryTriggerInteraction::Collide)), "wall ");
            RaycastHit buffer[4];
            EXPECT_EQ(Physics::RaycastNonAlloc(Ray(o, f), buffer), 1);
            EXPECT_EQ(buffer[0].collider.get(), wall);
            // The segment ends at z = 10, short of the wall's face at 19, so a hit could come from
            // the broken collider alone.
            EXPECT_FALSE(Physics::Linecast(o, {0, 0, 10}));
            ASSERT_TRUE(Physics::SphereCast(o, 0.5f, f, hit));
            EXPECT_EQ(hit.collider.get(), wall);
            // The sphere stops its radius earlier: 19 - 0.5.
            EXPECT_FLOAT_EQ(hit.distance, 18.5f);
            EXPECT_EQ(Names(Physics::SphereCastAll(o, 0.5f, f)), "wall ");
            // Asks the collider directly, without the scene query that might have filtered it out.
            EXPECT_FALSE(broken->Raycast(Ray(o, f), hit, kInf));

            EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.0f)), "");
            EXPECT_EQ(Names(Physics::OverlapSphere(o, 30.0f)), "wall ");
            EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 1.0f));
            Collider* found[4] = {};
            EXPECT_EQ(Physics::OverlapSphereNonAlloc(o, 30.0f, found), 1);
            EXPECT_EQ(found[0], wall);

            // Back to a sound pose, it is hit again.
            broken->transform()->SetPosition({0, 0, 5});
            // Position, rotation and scale are all reset because the breakage may have touched any
            // of them.
            broken->transform()->SetRotation(Quaternion::identity);
            broken->transform()->SetLocalScale(Vector3::one);
            ASSERT_TRUE(Physics::Raycast(o, f, hit));
            EXPECT_EQ(hit.collider.get(), broken);
        }
    }
}

// Feeds bad numbers to the queries over a sound scene. A control case with sound numbers shows
// that the wall can be hit at all.
TEST(PhysicsNonFiniteTest, QueriesWithNonFiniteInputsReportNothing) {
    Engine engine;
    MakeBox({0, 0, 10}, {40, 40, 2}, 0, "wall");
    struct Case {
        const char* name;
        std::function<bool(RaycastHit&)> query;  // true: something was reported
    };
    const Vector3 o = Vector3::zero, f = Vector3::forward;
    const Case cases[] = {
        {"sound ray (control)", [&](RaycastHit& h) { return Physics::Raycast(o, f, h); }},
        {"ray from a NaN origin",
         [&](RaycastHit& h) {
             return Physics::Raycast({kNaN, 0, 0}, f, h);
         }},
        {"ray from an infinite origin",
         [&](RaycastHit& h) {
             return Physics::Raycast({0, 0, -kInf}, f, h);
         }},
        {"ray along a NaN direction",
         [&](RaycastHit& h) {
             return Physics::Raycast(o, {0, kNaN, 1}, h);
         }},
        {"ray along an infinite direction",
         [&](RaycastHit& h) {
             return Physics::Raycast(o, {0, 0, kInf}, h);
         }},
        {"ray of NaN length", [&](RaycastHit& h) { return Physics::Raycast(o, f, h, kNaN); }},
        {"ray all from a NaN origin",
         [&](RaycastHit&) {
             return !Physics::RaycastAll({0, kNaN, 0}, f).empty();
         }},
        {"ray into a buffer from a NaN origin",
         [&](RaycastHit&) {
             RaycastHit out[2];
             return Physics::RaycastNonAlloc(Ray({0, kNaN, 0}, f), out) != 0;
         }},
        {"line to a NaN end",
         [&](RaycastHit& h) {
             return Physics::Linecast(o, {0, kNaN, 20}, h);
         }},
        {"line to an infinite end",
         [&](RaycastHit& h) {
             return Physics::Linecast(o, {0, 0, kInf}, h);
         }},
        {"sphere cast of NaN radius", [&](RaycastHit& h) { return Physics::SphereCast(o, kNaN, f, h); }},
        {"sphere cast of infinite radius", [&](RaycastHit& h) { return Physics::SphereCast(o, kInf, f, h); }},
        {"sphere cast from a NaN origin",
         [&](RaycastHit& h) {
             return Physics::SphereCast({kNaN, 0, 0}, 0.5f, f, h);
         }},
        {"overlap at a NaN centre",
         [&](RaycastHit&) {
             return !Physics::OverlapSphere({0, kNaN, 10}, 1.0f).empty();
         }},
        {"overlap of NaN radius",
         [&](RaycastHit&) {
             return !Physics::OverlapSphere({0, 0, 10}, kNaN).empty();
         }},
        {"overlap of infinite radius", [&](RaycastHit&) { return !Physics::OverlapSphere(o, kInf).empty(); }},
        {"check sphere at an infinite centre",
         [&](RaycastHit&) {
             return Physics::CheckSphere({0, 0, kInf}, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // A marker no real hit can give, since distances are not negative; it shows whether a
        // query wrote to the record.
        hit.distance = -1.0f;
        // The expected answer hangs on the word "control" in the name, so renaming that case
        // changes what is expected.
        const bool control = std::string(c.name).find("control") != std::string::npos;
        EXPECT_EQ(c.query(hit), control);
        if (control)
            EXPECT_FLOAT_EQ(hit.distance, 9.0f);
        else
            EXPECT_EQ(hit.distance, -1.0f);  // the hit record is left as it was
    }
}

// Counts the trigger callbacks that reach the object it is added to.
class TriggerCount : public Kestrane {
public:
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
    int enters = 0, exits = 0;
};

// A pair that exists when the trigger breaks must end with one exit, as if the visitor had left.
TEST(PhysicsNonFiniteTest, BrokenTriggersNeitherPairNorPush) {
    for (const Breakage& breakage : Breakages()) {
        SCOPED_TRACE(breakage.name);
        Engine engine;
        BoxCollider* zone = MakeBox({0, 0, 5}, {2, 2, 2}, 0, "zone");
        zone->SetIsTrigger(true);
        auto* zoneLog = zone->gameObject()->AddComponent<TriggerCount>();
        MakeSphere({0, 0, 5}, 0.5f, 0, "visitor");
        // The first step must form the pair, or there would be nothing for the breakage to end.
        engine.Step(kStep);
        ASSERT_EQ(zoneLog->enters, 1);
        // Breaking while overlapping ends the pair; it never comes back while broken.
        breakage.apply(zone->transform());
        // Three steps, not one: the later ones would show a repeated exit or a new enter.
        engine.StepFrames(3, kStep);
        EXPECT_EQ(zoneLog->enters, 1);
        EXPECT_EQ(zoneLog->exits, 1);
    }
}

// Drops a ball onto a broken box lying above a sound floor; the broken one must neither hold it
// nor pass its numbers on.
TEST(PhysicsNonFiniteTest, ABrokenObstacleDoesNotSpreadIntoABody) {
    for (const Breakage& breakage : Breakages()) {
        SCOPED_TRACE(breakage.name);
        Engine engine;
        MakeBox({0, -5, 0}, {10, 1, 10}, 0, "floor");
        // If sound, its top at y = 0.5 would stop the ball at y = 1.
        BoxCollider* broken = MakeBox({0, 0, 0}, {10, 1, 10}, 0, "broken");
        breakage.apply(broken->transform());
        SphereCollider* ball = MakeSphere({0, 2, 0}, 0.5f, 0, "ball");
        auto* body = ball->gameObject()->AddComponent<Rigidbody>();
        // 150 steps of 0.02 are 3 seconds, time to fall 6 units and come to rest.
        engine.StepFrames(150, kStep);
        const Vector3 p = ball->transform()->position();
        ASSERT_TRUE(Finite(p)) << p.x << " " << p.y << " " << p.z;
        // The floor's top is at -5 + 0.5 = -4.5, and the ball's radius of 0.5 puts its centre at
        // -4.
        EXPECT_NEAR(p.y, -4.0f, 0.05f);  // fell through the broken box onto the floor
        // Checked apart from the position, since a NaN velocity would ruin the pose in a following
        // step.
        EXPECT_TRUE(Finite(body->velocity()));
    }
}

}  // namespace
