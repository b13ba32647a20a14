// Tearing the engine down disables every collider, which ends every trigger pair. Whatever those exits
// do, nothing may reach an object that is already destroyed, and nothing made during teardown may be left
// behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

constexpr float kStep = 0.02f;

// Kept outside the engine, so it can be read after the engine is gone.
std::vector<std::string> g_Heard;

// On every exit it reads the other side, destroys a bystander and spawns a new trigger in its place:
// everything a careless handler might do while the world is going away.
class Meddler : public Kestrane {
public:
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider* other) override {
        g_Heard.push_back(gameObject()->name() + "<" + other->gameObject()->name());
        EXPECT_FALSE(destroyed());
        EXPECT_FALSE(other->destroyed());
        EXPECT_FALSE(other->gameObject()->destroyed());
        if (Rigidbody* body = other->attachedRigidbody()) {
            EXPECT_FALSE(body->destroyed());
        }
        if (bystander) Object::DestroyImmediate(bystander.get());
        GameObject* spawned = GameObject::Create("spawned");
        spawned->transform()->SetPosition(transform()->position());
        spawned->AddComponent<SphereCollider>()->SetIsTrigger(true);
        spawned->AddComponent<Meddler>();
    }
    void OnDestroy() override { ++*destroyedCount; }
    int enters = 0;
    Ref<GameObject> bystander;
    std::shared_ptr<int> destroyedCount = std::make_shared<int>(0);
};

TEST(PhysicsTeardownTest, ExitsDuringTeardownNeverReachDestroyedObjects) {
    g_Heard.clear();
    std::vector<std::weak_ptr<int>> counts;
    {
        Engine engine;
        // A trigger root with a child collider, a visitor root and a body whose collider is on a child.
        BoxCollider* zone = MakeBox({0, 0, 0}, {4, 4, 4}, 0, "zone");
        zone->SetIsTrigger(true);
        auto* zoneMeddler = zone->gameObject()->AddComponent<Meddler>();
        SphereCollider* inner = MakeSphere({0, 0, 0}, 0.5f, 0, "inner");
        inner->transform()->SetParent(zone->transform());
        auto* innerMeddler = inner->gameObject()->AddComponent<Meddler>();
        SphereCollider* visitor = MakeSphere({1, 0, 0}, 0.5f, 0, "visitor");
        auto* visitorMeddler = visitor->gameObject()->AddComponent<Meddler>();
        GameObject* carrier = GameObject::Create("carrier");
        carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
        carrier->AddComponent<Meddler>();
        SphereCollider* carried = MakeSphere({-1, 0, 0}, 0.5f, 0, "carried");
        carried->transform()->SetParent(carrier->transform());
        GameObject* bystander = GameObject::Create("bystander");
        bystander->AddComponent<Meddler>();
        visitorMeddler->bystander = bystander;
        zoneMeddler->bystander = carrier;
        for (Meddler* m : {zoneMeddler, innerMeddler, visitorMeddler}) counts.push_back(m->destroyedCount);
        engine.Step(kStep);
        ASSERT_GE(zoneMeddler->enters, 3);  // inner, visitor, carried
        g_Heard.clear();
    }
    // Everything made during teardown was torn down with the rest: each meddler saw its OnDestroy once
    // and nothing outlived the engine.
    for (const auto& count : counts) EXPECT_TRUE(count.expired());
    EXPECT_TRUE(g_Heard.empty()) << g_Heard.size() << " exits heard during teardown, first " << g_Heard.front();
}

}  // namespace
