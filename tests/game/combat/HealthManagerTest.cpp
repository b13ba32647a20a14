/*
 * Follows damage from its two sources to TakeDamage: a hit record passed through HitCallback, and
 * a blast that calls it directly. Recording subclasses store the arguments instead of applying
 * damage, so the tests can compare what arrived and how often. The base class is also run
 * unmodified to show that it ignores both routes.
 */
#include "game/combat/HealthManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Const.h"
#include "game/data/GameData.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/ExplosiveBarrelScript.h"

namespace drennvale {
namespace {

using engine::Vector3;

// One TakeDamage call as it arrived. The collider is a borrowed pointer, valid while the test's
// engine keeps its object.
struct Received {
    Vector3 location, direction;
    float damage;
    engine::Collider* bodyPart;
    bool fromEnviroment;
};

// A receiver of the given kind that keeps what reaches it.
template <class Base>
class Recording : public Base {
public:
    std::vector<Received> hits;
    // Does not call the base version, so health and death play no part, and repeated hits are all
    // recorded. The origin is dropped because no test checks it.
    void TakeDamage(const Vector3& location, const Vector3& direction, float damage, engine::Collider* bodyPart,
                    engine::Object* /*origin*/, bool fromEnviroment) override {
        hits.push_back({location, direction, damage, bodyPart, fromEnviroment});
    }
};
using RecordingReceiver = Recording<HealthManager>;
using RecordingEnemy = Recording<CEnemyHealth>;

TEST(HealthManager, AHitReachesTakeDamageWithTheRecordsFieldsAndNoEnvironmentFlag) {
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Enemy");
    auto* head = object->AddComponent<engine::SphereCollider>();
    auto* receiver = object->AddComponent<RecordingReceiver>();

    // Zero is included: a hit without damage is still forwarded, and so is one of 250.
    for (float damage : {0.0f, 25.0f, 100.0f, 250.0f}) {
        receiver->HitCallback(HealthManager::DamageInfo({1, 2, 3}, {0, 0, 1}, damage, head, nullptr));
    }
    // An assertion that stops the test, since hits[2] is read further down.
    ASSERT_EQ(receiver->hits.size(), 4u);
    for (const Received& hit : receiver->hits) {
        EXPECT_FALSE(hit.fromEnviroment);
        EXPECT_EQ(hit.location, Vector3(1, 2, 3));
        EXPECT_EQ(hit.direction, Vector3(0, 0, 1));
        EXPECT_EQ(hit.bodyPart, head);
    }
    // The third amount sent is the third received, so order and value both survive the callback.
    EXPECT_EQ(receiver->hits[2].damage, 100.0f);

    // A blast goes to TakeDamage directly, with the percentage flag and no body part.
    receiver->TakeDamage({4, 0, 4}, {1, 0, 0}, 30.0f, nullptr, nullptr, true);
    EXPECT_TRUE(receiver->hits.back().fromEnviroment);
    EXPECT_EQ(receiver->hits.back().bodyPart, nullptr);
}

TEST(HealthManager, ABarrelBlastReachesEachEnemyOnceAsEnvironmentDamage) {
    engine::Engine engine;
    // Body and head colliders of one enemy, both tagged, inside the blast radius.
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    // The barrel stays at the origin, so a push away from it must point towards positive x.
    enemy->transform()->SetPosition({2, 0, 0});
    // The receiver sits on the root while the colliders sit on its children, so the blast has to
    // find its way from a collider up to the enemy.
    auto* receiver = enemy->AddComponent<RecordingEnemy>();
    // Two colliders at different heights give the blast two chances to hit the same enemy.
    for (const auto& [name, localY] : {std::pair{"Body", 0.8f}, std::pair{"Head", 1.7f}}) {
        engine::GameObject* part = engine::GameObject::Create(name, enemy->transform());
        part->SetTag(std::string(Const::TAG_ENEMY));
        part->transform()->SetLocalPosition({0, localY, 0});
        part->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    }
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    barrel->SetTag(std::string(Const::TAG_EXPLOSIVE_BARREL));
    barrel->AddComponent<engine::CapsuleCollider>();
    // Explode starts the blast, but the damage arrives in later frames; 20 steps of 0.02 s cover
    // 0.4 s.
    barrel->AddComponent<ExplosiveBarrelScript>()->Explode();
    engine.StepFrames(20, 0.02f);  // past the longest fuse

    // Two colliders were in range, so a single entry shows that hits are merged per enemy and not
    // counted per collider.
    ASSERT_EQ(receiver->hits.size(), 1u);
    const Received& hit = receiver->hits[0];
    EXPECT_TRUE(hit.fromEnviroment);
    EXPECT_EQ(hit.bodyPart, nullptr);
    // The full configured value arrives at a distance of 2, with no reduction at this range.
    EXPECT_FLOAT_EQ(hit.damage, GameData().barrelDamage);  // a percentage of the enemy's health
    // The direction is compared by length because the receiver expects a unit vector, whatever the
    // distance.
    EXPECT_NEAR(hit.direction.magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(hit.direction.x, 0.0f);  // away from the barrel
}

// Both routes are tried on the plain class, and the object must not die from either.
TEST(HealthManager, TheBaseIgnoresEveryHit) {
    engine::Engine engine;
    auto* receiver = engine::GameObject::Create("Prop")->AddComponent<HealthManager>();
    receiver->HitCallback(HealthManager::DamageInfo({}, {0, 0, 1}, 50.0f, nullptr, nullptr));
    receiver->TakeDamage({}, {0, 0, 1}, 50.0f, nullptr, nullptr, true);
    EXPECT_FALSE(receiver->dead);
}

}  // namespace
}  // namespace drennvale
