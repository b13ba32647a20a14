/*
 * Checks when trigger callbacks fire, and for whom, by moving, disabling, deactivating and
 * destroying colliders and comparing the recorded event strings. Overlaps are found during the
 * physics step, so a move is followed by a Step before its enter or exit is expected. Disabling a
 * collider or deactivating its object is different: the exit arrives inside that call. Most tests
 * share a scene with a trigger box and a sphere, each with a log, so both sides of a pair can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

constexpr float kStep = 0.02f;  // one frame = one physics step

// Records trigger events as "enter:other" / "stay:other" / "exit:other".
class TriggerLog : public Kestrane {
public:
    void OnTriggerEnter(Collider* other) override { events.push_back("enter:" + other->name()); }
    void OnTriggerStay(Collider* other) override { events.push_back("stay:" + other->name()); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit:" + other->name()); }
    std::vector<std::string> events;
};

// The logs are initialised from zone and visitor, so they must be declared after them. The zone
// reaches from -1 to 1 and the visitor has radius 0.5, so along X they overlap while the visitor's
// centre is closer than 1.5; it starts at 5, well clear.
struct Scene {
    BoxCollider* zone = MakeBox({0, 0, 0}, {2, 2, 2}, 0, "zone");
    SphereCollider* visitor = MakeSphere({5, 0, 0}, 0.5f, 0, "visitor");
    TriggerLog* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
    TriggerLog* visitorLog = visitor->gameObject()->AddComponent<TriggerLog>();
    Scene() { zone->SetIsTrigger(true); }
    void MoveVisitor(const Vector3& p) { visitor->transform()->SetPosition(p); }
};

using Events = std::vector<std::string>;

TEST(PhysicsTriggerTest, EnterOnceStayEachStepExitOnSeparation) {
    Engine engine;
    Scene s;
    engine.Step(kStep);
    EXPECT_TRUE(s.zoneLog->events.empty());
    s.MoveVisitor({1.2f, 0, 0});  // touching the zone from outside
    // The near side of the visitor is at 1.2 - 0.5 = 0.7, inside the zone. The first step of an
    // overlap gives an enter and no stay.
    engine.Step(kStep);
    EXPECT_EQ(s.zoneLog->events, Events{"enter:visitor"});
    EXPECT_EQ(s.visitorLog->events, Events{"enter:zone"});
    engine.StepFrames(2, kStep);
    EXPECT_EQ(s.zoneLog->events, (Events{"enter:visitor", "stay:visitor", "stay:visitor"}));
    engine.Step(0.04f);  // two physics steps in one frame: two stays
    // One enter and two stays were there already; two more stays make 5.
    EXPECT_EQ(s.zoneLog->events.size(), 5u);
    s.MoveVisitor({1.6f, 0, 0});
    // The near side is now at 1.6 - 0.5 = 1.1, past the zone's face at 1, so this step ends the
    // pair and adds the sixth event.
    engine.Step(kStep);
    EXPECT_EQ(s.zoneLog->events.back(), "exit:visitor");
    EXPECT_EQ(s.visitorLog->events.back(), "exit:zone");
    engine.StepFrames(3, kStep);
    EXPECT_EQ(s.zoneLog->events.size(), 6u);  // nothing after the exit
}

TEST(PhysicsTriggerTest, ExitWhenDisabledEnterWhenEnabledWhileOverlapping) {
    Engine engine;
    Scene s;
    s.MoveVisitor({0, 0, 0});
    engine.Step(kStep);
    // Drops the enter events so that the comparisons below begin with the exit.
    s.zoneLog->events.clear();
    s.visitorLog->events.clear();

    s.visitor->SetEnabled(false);  // at once, not at the next step
    EXPECT_EQ(s.zoneLog->events, Events{"exit:visitor"});
    EXPECT_EQ(s.visitorLog->events, Events{"exit:zone"});
    engine.StepFrames(2, kStep);
    // The exit sent by SetEnabled has already closed the pair, so later steps must not report it
    // again.
    EXPECT_EQ(s.zoneLog->events.size(), 1u);
    s.visitor->SetEnabled(true);
    engine.Step(kStep);
    EXPECT_EQ(s.zoneLog->events, (Events{"exit:visitor", "enter:visitor"}));

    // Disabling the trigger itself ends the pair just as disabling the visitor did.
    s.zone->SetEnabled(false);
    EXPECT_EQ(s.visitorLog->events.back(), "exit:zone");
    s.zone->SetEnabled(true);
    engine.Step(kStep);
    EXPECT_EQ(s.visitorLog->events.back(), "enter:zone");
}

TEST(PhysicsTriggerTest, ExitWhenTheObjectIsDeactivatedOrDestroyed) {
    Engine engine;
    Scene s;
    s.MoveVisitor({0, 0, 0});
    engine.Step(kStep);
    // Unlike disabling the collider, this silences the visitor's own log as well: the zone hears
    // the exit, but the visitor's list still holds just its enter.
    s.visitor->gameObject()->SetActive(false);
    EXPECT_EQ(s.zoneLog->events.back(), "exit:visitor");
    EXPECT_EQ(s.visitorLog->events, Events{"enter:zone"});  // an inactive object hears nothing
    s.visitor->gameObject()->SetActive(true);
    engine.Step(kStep);
    EXPECT_EQ(s.zoneLog->events.back(), "enter:visitor");

    // Destroy is deferred to the end of the frame, so the pair still exists when this frame's
    // physics step runs.
    Object::Destroy(s.visitor->gameObject());
    engine.Step(kStep);  // stay during the frame, exit when the object goes at its end
    EXPECT_EQ(s.zoneLog->events.back(), "exit:visitor");
    engine.StepFrames(2, kStep);
    EXPECT_EQ(s.zoneLog->events.back(), "exit:visitor");
}

TEST(PhysicsTriggerTest, PairRulesBodiesLayersAndTriggerPairs) {
    Engine engine;
    Scene s;
    // No rigid body is needed; one on the visitor's parent hears the events too.
    GameObject* carrier = GameObject::Create("carrier");
    // Kinematic keeps gravity from pulling the carrier, and the visitor with it, out of the zone.
    carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* carrierLog = carrier->AddComponent<TriggerLog>();
    s.visitor->transform()->SetParent(carrier->transform());
    s.MoveVisitor({0, 0, 0});
    engine.Step(kStep);
    // The carrier has no collider of its own; it hears the event because its body is the one its
    // child's collider is attached to.
    EXPECT_EQ(carrierLog->events, Events{"enter:zone"});

    // A second trigger overlapping the first makes one pair, heard on both sides.
    SphereCollider* other = MakeSphere({0, 0, 0}, 0.2f, 0, "other");
    other->SetIsTrigger(true);
    auto* otherLog = other->gameObject()->AddComponent<TriggerLog>();
    engine.Step(kStep);
    // The zone is a trigger too, yet it appears once. The visitor is a plain collider and pairs
    // with either trigger.
    EXPECT_EQ(otherLog->events, (Events{"enter:zone", "enter:visitor"}));

    // Ignored layer pairs get nothing.
    Physics::IgnoreLayerCollision(0, 7);
    other->gameObject()->SetLayer(7);
    // The overlaps remain, but the layer change makes both pairs invalid, and this step closes
    // them with exits.
    engine.Step(kStep);
    EXPECT_EQ(otherLog->events, (Events{"enter:zone", "enter:visitor", "exit:zone", "exit:visitor"}));
    // Colliders on one object never pair.
    s.zone->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.2f);
    engine.Step(kStep);
    // The new sphere lies inside the zone box on the same object. Pairing them would log an enter
    // for the zone's own name; the ongoing visitor pair carries on as before.
    EXPECT_EQ(s.zoneLog->events.back(), "stay:visitor");
}

// A callback that switches off the other collider: no stay may follow its exit.
class Disabler : public Kestrane {
public:
    void OnTriggerStay(Collider* other) override {
        ++stays;
        // The exit for this pair is sent from inside this call, so OnTriggerExit runs before
        // OnTriggerStay has returned.
        other->SetEnabled(false);
    }
    void OnTriggerExit(Collider*) override { ++exits; }
    int stays = 0, exits = 0;
};

TEST(PhysicsTriggerTest, CallbacksMayDisableColliders) {
    Engine engine;
    BoxCollider* zone = MakeBox({0, 0, 0}, {4, 4, 4}, 0, "zone");
    zone->SetIsTrigger(true);
    auto* disabler = zone->gameObject()->AddComponent<Disabler>();
    SphereCollider* a = MakeSphere({0, 0, 0}, 0.5f, 0, "a");
    SphereCollider* b = MakeSphere({1, 0, 0}, 0.5f, 0, "b");
    engine.Step(kStep);
    // The first step gives the enters, this one the stays. Each collider is switched off during
    // its own stay, so two stays and two exits show that disabling one does not make the other
    // miss its callback.
    engine.Step(kStep);
    EXPECT_EQ(disabler->stays, 2);
    EXPECT_EQ(disabler->exits, 2);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    engine.StepFrames(2, kStep);
    EXPECT_EQ(disabler->stays, 2);
}

}  // namespace
