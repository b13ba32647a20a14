/*
 * Simulates rigid bodies in small throwaway engines and checks their motion against hand-worked
 * numbers: falling and coming to rest, explosion falloff, force modes, drag, constraints and
 * sleeping. Each test builds an Engine first, then creates objects, pushes them and advances time
 * in fixed steps of kStep. Pushes that act at once are read straight from the velocity, while
 * forces, gravity, drag and MovePosition need a step before their effect can be checked. Collision
 * callbacks are observed through a small component that keeps the latest collision and a count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

constexpr float kStep = 0.02f;

// Goes on both the floor and the falling shape, so one impact can be checked from either side. A
// count above one would mean contact was lost and made again, for example by a bounce.
class CollisionLog : public Kestrane {
public:
    void OnCollisionEnter(const Collision& collision) override {
        ++count;
        last = collision;
    }
    int count = 0;
    Collision last;
};

// Moves the shape before adding the body, so the body begins its life at the drop point instead of
// being teleported there later.
Rigidbody* Drop(Collider* shape, const Vector3& from) {
    shape->transform()->SetPosition(from);
    return shape->gameObject()->AddComponent<Rigidbody>();
}

TEST(PhysicsRigidbodyTest, BodiesDroppedOnABoxComeToRestOnIt) {
    struct Case {
        const char* name;
        // Height of the shape's centre at rest. The floor box is centred at -0.5 with height 1, so
        // its top is at 0; a sphere of radius 0.5 rests at 0.5 and an upright capsule of height 2
        // at 1.0.
        float restY;
        Collider* (*make)();
    };
    const Case cases[] = {
        {"sphere", 0.5f, [] { return static_cast<Collider*>(MakeSphere({}, 0.5f, 0, "falling")); }},
        {"box", 0.5f,
         [] {
             return static_cast<Collider*>(MakeBox({}, {1, 1, 1}, 0, "falling"));
         }},
        {"capsule", 1.0f, [] { return static_cast<Collider*>(MakeCapsule({}, 0.5f, 2.0f, 1, "falling")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per case keeps the previous floor and body out of this simulation. The
        // shape comes from a function so that it is created after this engine, not while the table
        // is built.
        Engine engine;
        BoxCollider* floor = MakeBox({0, -0.5f, 0}, {10, 1, 10}, 0, "floor");
        auto* floorLog = floor->gameObject()->AddComponent<CollisionLog>();
        Collider* shape = c.make();
        auto* log = shape->gameObject()->AddComponent<CollisionLog>();
        Rigidbody* body = Drop(shape, {0.3f, 3, 0});
        body->SetVelocity({1, 0, 0});  // sliding in: friction stops it
        // 150 steps of 0.02 make 3 seconds. The longest fall, 2.5 units, takes about 0.7 of them,
        // which leaves time to stop sliding and fall asleep.
        engine.StepFrames(150, kStep);
        const Vector3 p = body->position();
        EXPECT_NEAR(p.y, c.restY, 0.01f);
        // Without friction the body would reach 0.3 + 1 * 3 = 3.3, so staying under 3 shows that
        // it was slowed.
        EXPECT_LT(p.x, 3.0f);
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->velocity(), Vector3::zero);
        EXPECT_EQ(log->count, 1);
        EXPECT_EQ(log->last.collider, floor);
        EXPECT_GT(log->last.relativeVelocity.y, 5.0f);  // the floor comes up at it at about sqrt(2 g h)
        ExpectNear(log->last.contact.normal, Vector3::up);
        EXPECT_EQ(floorLog->count, 1);
        EXPECT_EQ(floorLog->last.collider, shape);
        EXPECT_EQ(floorLog->last.rigidbody, body);

        // Without its support it wakes and falls again.
        floor->SetEnabled(false);
        // Five steps are 0.1 seconds, enough to fall roughly 0.05 units, well past the 0.01
        // tolerance.
        engine.StepFrames(5, kStep);
        EXPECT_FALSE(body->IsSleeping());
        EXPECT_LT(body->position().y, c.restY - 0.01f);
    }
}

TEST(PhysicsRigidbodyTest, ExplosionImpulseScalesLinearlyWithDistance) {
    Engine engine;
    const float distances[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f};
    // Impulse 20 on mass 2 gives 10 at the centre, scaled by 1 - distance / 4. At distance 1 that
    // is 10 * 0.75 = 7.5; at the radius and beyond it is 0.
    const float expected[] = {10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("body");
        go->transform()->SetPosition({distances[i], 10, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->AddExplosionForce(20.0f, {0, 10, 0}, 4.0f, 0.0f, ForceMode::Impulse);
        EXPECT_NEAR(body->velocity().magnitude(), expected[i], 1e-5f) << distances[i];
        // Direction is checked only where it is defined: a body at the very centre has no outward
        // direction, and one out of range has no velocity.
        if (expected[i] > 0.0f && distances[i] > 0.0f) ExpectNear(body->velocity().normalized(), Vector3::right);
    }
    // The upwards modifier lifts: the push comes from below the centre.
    GameObject* go = GameObject::Create("lifted");
    go->transform()->SetPosition({1, 0, 0});
    auto* body = go->AddComponent<Rigidbody>();
    // The modifier of 1 lowers the origin of the push to (0, -1, 0), which tilts the direction to
    // (1, 1, 0). Strength still uses the distance to the real centre: 10 * (1 - 1/2) = 5.
    body->AddExplosionForce(10.0f, {0, 0, 0}, 2.0f, 1.0f, ForceMode::VelocityChange);
    ExpectNear(body->velocity(), Vector3(1, 1, 0).normalized() * 5.0f);
}

TEST(PhysicsRigidbodyTest, ForceModesGravityDragAndKinematic) {
    Engine engine;
    auto make = [](float mass) {
        auto* body = GameObject::Create("b")->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(mass);
        return body;
    };
    Rigidbody* force = make(2.0f);
    Rigidbody* accel = make(2.0f);
    Rigidbody* impulse = make(2.0f);
    Rigidbody* change = make(2.0f);
    force->AddForce({10, 0, 0});
    accel->AddForce({10, 0, 0}, ForceMode::Acceleration);
    impulse->AddForce({10, 0, 0}, ForceMode::Impulse);
    change->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(force->velocity(), Vector3::zero);  // forces act over the next step
    EXPECT_NEAR(impulse->velocity().x, 5.0f, 1e-6f);
    EXPECT_NEAR(change->velocity().x, 10.0f, 1e-6f);
    engine.Step(kStep);
    // Force divides by mass, 10 / 2 * 0.02 = 0.1; Acceleration ignores it, 10 * 0.02 = 0.2.
    EXPECT_NEAR(force->velocity().x, 0.1f, 1e-6f);
    EXPECT_NEAR(accel->velocity().x, 0.2f, 1e-6f);
    EXPECT_NEAR(change->position().x, 0.2f, 1e-6f);
    engine.Step(kStep);
    EXPECT_NEAR(force->velocity().x, 0.1f, 1e-6f);  // no force left

    auto* falling = GameObject::Create("falling")->AddComponent<Rigidbody>();
    engine.Step(kStep);
    EXPECT_NEAR(falling->velocity().y, -9.81f * kStep, 1e-5f);
    falling->SetDrag(10.0f);
    engine.Step(kStep);
    // Gravity is added before drag scales the sum, by 1 - 10 * 0.02 = 0.8. Damping first would
    // give a factor of 1.8 instead of 2 * 0.8 = 1.6.
    EXPECT_NEAR(falling->velocity().y, -9.81f * kStep * 2 * 0.8f, 1e-5f);

    auto* kinematic = GameObject::Create("kinematic")->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    // A kinematic body ignores this push, so the later position comes from MovePosition alone, and
    // the move leaves no velocity behind.
    kinematic->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    kinematic->MovePosition({1, 2, 3});
    EXPECT_EQ(kinematic->position(), Vector3::zero);  // moved at the physics step
    engine.Step(kStep);
    EXPECT_EQ(kinematic->position(), Vector3(1, 2, 3));
    EXPECT_EQ(kinematic->velocity(), Vector3::zero);

    auto* constrained = make(1.0f);
    // Gravity and the upward push both act on the frozen Y axis and must cancel out, while X stays
    // free and covers 1 * 0.02 in the step.
    constrained->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    constrained->SetUseGravity(true);
    constrained->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    constrained->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    engine.Step(kStep);
    EXPECT_EQ(constrained->velocity().y, 0.0f);
    EXPECT_EQ(constrained->angularVelocity(), Vector3::zero);
    EXPECT_NEAR(constrained->position().x, kStep, 1e-6f);

    LogCapture capture;
    // A mass of zero is refused: the old value stays and one error is logged.
    constrained->SetMass(0.0f);
    EXPECT_EQ(constrained->mass(), 1.0f);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(PhysicsRigidbodyTest, SleepAndWake) {
    Engine engine;
    auto* body = GameObject::Create("b")->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    engine.StepFrames(12, kStep);
    EXPECT_TRUE(body->IsSleeping());
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    // With a 90 degree yaw the body's own Z axis points along world X. Sleep clears the earlier
    // push first, so the final velocity holds just the second one.
    body->transform()->SetEulerAngles({0, 90, 0});
    body->Sleep();
    EXPECT_EQ(body->velocity(), Vector3::zero);
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    ExpectNear(body->velocity(), {2, 0, 0});  // relative to the body's own axes
}

}  // namespace
