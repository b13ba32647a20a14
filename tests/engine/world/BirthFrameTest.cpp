/*
 * Checks that a component added in the middle of a frame, from a fixed step or a physics callback,
 * gets Start and its first Update in the following frame. Parent adds a Newborn from the one hook
 * that the case selects and keeps the frame number. Newborn writes its callbacks with their frame
 * numbers to the shared g_Trace, which the test compares with that number plus one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {
std::vector<std::string> g_Trace;

// Records Start and Update with the frame they ran in.
class Newborn : public Kestrane {
public:
    void Start() override { g_Trace.push_back("Start@" + std::to_string(Time::frameCount())); }
    void Update() override { g_Trace.push_back("Update@" + std::to_string(Time::frameCount())); }
};

// Adds a Newborn to its object from the hook the test picks, once.
class Parent : public Kestrane {
public:
    enum class From { FixedUpdate, TriggerEnter, CollisionEnter } from = From::FixedUpdate;
    void FixedUpdate() override {
        if (from == From::FixedUpdate) Spawn();
    }
    void OnTriggerEnter(Collider*) override {
        if (from == From::TriggerEnter) Spawn();
    }
    void OnCollisionEnter(const Collision&) override {
        if (from == From::CollisionEnter) Spawn();
    }
    int bornIn = -1;

private:
    void Spawn() {
        // The hook can fire again in later steps; a frame number of 0 or more means the one
        // Newborn was already added.
        if (bornIn >= 0) return;
        bornIn = Time::frameCount();
        gameObject()->AddComponent<Newborn>();
    }
};

TEST(BirthFrame, AComponentAddedDuringAFixedStepOrAPhysicsCallbackStartsOnTheNextFrame) {
    for (auto from : {Parent::From::FixedUpdate, Parent::From::TriggerEnter, Parent::From::CollisionEnter}) {
        // The trace outlives each case's engine, so old entries would otherwise stand at the
        // front.
        g_Trace.clear();
        Engine engine;
        auto* zone = physics_test::MakeBox({0, 0, 0}, {2, 2, 2}, 0, "zone");
        // The boxes overlap from the start, so contact needs no movement, and this flag decides
        // which kind of callback it brings.
        zone->SetIsTrigger(from == Parent::From::TriggerEnter);
        auto* visitor = physics_test::MakeBox({0, 0.5f, 0}, {1, 1, 1}, 0, "visitor");
        visitor->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* parent = visitor->gameObject()->AddComponent<Parent>();
        parent->from = from;
        engine.StepFrames(4, 0.02f);
        // Still -1 here would mean the chosen hook never fired.
        ASSERT_GE(parent->bornIn, 1) << int(from);
        const std::string next = std::to_string(parent->bornIn + 1);
        ASSERT_FALSE(g_Trace.empty()) << int(from);
        EXPECT_EQ(g_Trace.front(), "Start@" + next) << int(from);
        EXPECT_EQ(g_Trace.at(1), "Update@" + next) << int(from);
    }
}

}  // namespace
