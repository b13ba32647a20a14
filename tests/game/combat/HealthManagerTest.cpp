#include "game/combat/HealthManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"

namespace drennvale {
namespace {

using engine::Vector3;

struct Received {
    Vector3 location, direction;
    float damage;
    engine::Collider* bodyPart;
    bool fromEnviroment;
};

class RecordingReceiver : public HealthManager {
public:
    std::vector<Received> hits;
    void TakeDamage(const Vector3& location, const Vector3& direction, float damage, engine::Collider* bodyPart,
                    engine::Object* /*origin*/, bool fromEnviroment) override {
        hits.push_back({location, direction, damage, bodyPart, fromEnviroment});
    }
};

TEST(HealthManager, AHitReachesTakeDamageWithTheRecordsFieldsAndNoEnvironmentFlag) {
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Enemy");
    auto* head = object->AddComponent<engine::SphereCollider>();
    auto* receiver = object->AddComponent<RecordingReceiver>();

    for (float damage : {0.0f, 25.0f, 100.0f, 250.0f}) {
        receiver->HitCallback(HealthManager::DamageInfo({1, 2, 3}, {0, 0, 1}, damage, head, nullptr));
    }
    ASSERT_EQ(receiver->hits.size(), 4u);
    for (const Received& hit : receiver->hits) {
        EXPECT_FALSE(hit.fromEnviroment);
        EXPECT_EQ(hit.location, Vector3(1, 2, 3));
        EXPECT_EQ(hit.direction, Vector3(0, 0, 1));
        EXPECT_EQ(hit.bodyPart, head);
    }
    EXPECT_EQ(receiver->hits[2].damage, 100.0f);

    // A blast goes to TakeDamage directly, with the percentage flag and no body part.
    receiver->TakeDamage({4, 0, 4}, {1, 0, 0}, 30.0f, nullptr, nullptr, true);
    EXPECT_TRUE(receiver->hits.back().fromEnviroment);
    EXPECT_EQ(receiver->hits.back().bodyPart, nullptr);
}

TEST(HealthManager, TheBaseIgnoresEveryHit) {
    engine::Engine engine;
    auto* receiver = engine::GameObject::Create("Prop")->AddComponent<HealthManager>();
    receiver->HitCallback(HealthManager::DamageInfo({}, {0, 0, 1}, 50.0f, nullptr, nullptr));
    receiver->TakeDamage({}, {0, 0, 1}, 50.0f, nullptr, nullptr, true);
    EXPECT_FALSE(receiver->dead);
}

}  // namespace
}  // namespace drennvale
