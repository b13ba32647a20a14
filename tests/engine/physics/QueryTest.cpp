/*
 * Pins down the answers of the physics queries with small scenes whose results can be worked out
 * by hand. Each test makes its own Engine first and then the colliders. A table of single-collider
 * casts covers the geometry; the tests after it cover reach, order of results, layer masks,
 * triggers, disabled objects, poses changed within a frame, and the body a collider belongs to.
 * Queries run straight after a change, with no step, except where a delayed destroy has to take
 * effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
using namespace engine;
using namespace physics_test;

// One cast against one collider. The distance, point and normal are read only when hits is true,
// so misses leave them empty.
struct CastCase {
    const char* name;
    std::function<void()> build;  // the one collider of the case
    Vector3 origin;
    Vector3 direction;
    float radius;  // 0: a ray
    bool hits;
    float distance;
    Vector3 point;
    // Zero asks for a unit length alone, for a ray that lands on an edge between two faces.
    Vector3 normal;
};

const float kRoot2 = std::sqrt(2.0f);

// The scenes are functions, run once the case's own engine exists. Two rows worked out: the sphere
// cast at x = 1.3 is 0.3 beside the box's edge, so it stops sqrt(0.25 - 0.09) = 0.4 before z = 9,
// at 8.6. The grazing cast at y = 1.2 meets a sphere with summed radii of 1.5, giving sqrt(2.25 -
// 1.44) = 0.9 and a distance of 9.1.
std::vector<CastCase> Cases() {
    auto box = [] { MakeBox({0, 0, 10}, {2, 2, 2}); };
    auto sphere = [] { MakeSphere({0, 0, 10}, 1.0f); };
    auto capsuleY = [] { MakeCapsule({0, 0, 10}, 0.5f, 3.0f, 1); };
    // The upper cap's centre is at y = 1.5 - 0.5 = 1. A ray at y = 1.2 passes 0.2 from it and
    // enters sqrt(0.25 - 0.04), about 0.458, before z = 10.
    const float cap = std::sqrt(0.25f - 0.04f);
    // At (1.3, 1.3) the sphere is 0.3 off the corner in x and in y, so the squares add up to 0.18
    // and it touches about 0.265 before z = 9. At 1.36 the sum is 0.2592, over 0.25, and the cast
    // misses.
    const float corner = std::sqrt(0.25f - 0.18f);
    return {
        {"ray box face", box, {0, 0, 0}, {0, 0, 1}, 0, true, 9, {0, 0, 9}, {0, 0, -1}},
        {"ray box from above", box, {0.5f, 5, 10}, {0, -1, 0}, 0, true, 4, {0.5f, 1, 10}, {0, 1, 0}},
        {"ray box passes beside", box, {1.01f, 0, 0}, {0, 0, 1}, 0, false, 0, {}, {}},
        {"ray box too short", box, {0, 0, 0}, {0, 0, 1}, 0, false, 0, {}, {}},
        {"ray box from inside", box, {0, 0, 10}, {0, 0, 1}, 0, false, 0, {}, {}},
        {"ray box behind", box, {0, 0, 0}, {0, 0, -1}, 0, false, 0, {}, {}},
        {"ray rotated box edge",
         [] {
             MakeBox({0, 0, 10}, {2, 2, 2})->transform()->SetEulerAngles({0, 45, 0});
         },
         {0, 0, 0},
         {0, 0, 1},
         0,
         true,
         10 - kRoot2,
         {0, 0, 10 - kRoot2},
         {0, 0, 0}},
        {"ray rotated scaled box",
         [] {
             auto* b = MakeBox({0, 0, 10}, {1, 1, 1});
             // The turn below brings the long side, 4, onto z, so the face is at 10 - 2 = 8.
             b->transform()->SetLocalScale({4, 1, 1});
             b->transform()->SetEulerAngles({0, 90, 0});
         },
         {0.4f, 0, 0},
         {0, 0, 1},
         0,
         true,
         8,
         {0.4f, 0, 8},
         {0, 0, -1}},
        {"ray sphere centre", sphere, {0, 0, 0}, {0, 0, 1}, 0, true, 9, {0, 0, 9}, {0, 0, -1}},
        {"ray sphere off centre", sphere, {0.6f, 0, 0}, {0, 0, 1}, 0, true, 9.2f, {0.6f, 0, 9.2f}, {0.6f, 0, -0.8f}},
        {"ray sphere scaled",
         [] {
             // The largest scale counts for a sphere: 3 makes the radius 3, so the ray stops at 7.
             MakeSphere({0, 0, 10}, 1.0f)->transform()->SetLocalScale({1, 3, 2});
         },
         {0, 0, 0},
         {0, 0, 1},
         0,
         true,
         7,
         {0, 0, 7},
         {0, 0, -1}},
        {"ray sphere from inside", sphere, {0, 0, 10.5f}, {0, 0, 1}, 0, false, 0, {}, {}},
        {"ray capsule side", capsuleY, {0, 0, 0}, {0, 0, 1}, 0, true, 9.5f, {0, 0, 9.5f}, {0, 0, -1}},
        {"ray capsule cap",
         capsuleY,
         {0, 1.2f, 0},
         {0, 0, 1},
         0,
         true,
         10 - cap,
         {0, 1.2f, 10 - cap},
         {0, 0.4f, -cap * 2}},
        {"ray capsule along its axis", capsuleY, {0, -5, 10}, {0, 1, 0}, 0, true, 3.5f, {0, -1.5f, 10}, {0, -1, 0}},
        {"ray capsule on X from above",
         [] {
             // The cap's centre is at x = 1, 0.4 from the ray, which meets it sqrt(0.25 - 0.16) =
             // 0.3 above the axis; the normal is (0.4, 0.3) / 0.5.
             MakeCapsule({0, 0, 10}, 0.5f, 3.0f, 0);
         },
         {1.4f, 5, 10},
         {0, -1, 0},
         0,
         true,
         5 - std::sqrt(0.25f - 0.16f),
         {1.4f, std::sqrt(0.09f), 10},
         {0.8f, 0.6f, 0}},
        {"ray capsule from inside", capsuleY, {0, 0.5f, 10}, {0, 0, 1}, 0, false, 0, {}, {}},
        {"sphere cast box face", box, {0, 0, 0}, {0, 0, 1}, 0.5f, true, 8.5f, {0, 0, 9}, {0, 0, -1}},
        {"sphere cast box edge", box, {1.3f, 0, 0}, {0, 0, 1}, 0.5f, true, 8.6f, {1, 0, 9}, {0.6f, 0, -0.8f}},
        {"sphere cast box corner",
         box,
         {1.3f, 1.3f, 0},
         {0, 0, 1},
         0.5f,
         true,
         9 - corner,
         {1, 1, 9},
         {0.6f, 0.6f, -corner * 2}},
        {"sphere cast box misses corner", box, {1.36f, 1.36f, 0}, {0, 0, 1}, 0.5f, false, 0, {}, {}},
        {"sphere cast rotated box edge",
         [] {
             // The edge is at about 8.586 and the sphere stops 0.5 before it. Unlike the ray on
             // the same edge, it has a definite normal, from the edge to the sphere's centre.
             MakeBox({0, 0, 10}, {2, 2, 2})->transform()->SetEulerAngles({0, 45, 0});
         },
         {0, 0, 0},
         {0, 0, 1},
         0.5f,
         true,
         9.5f - kRoot2,
         {0, 0, 10 - kRoot2},
         {0, 0, -1}},
        {"sphere cast starts overlapping box", box, {0, 0, 8.7f}, {0, 0, 1}, 0.5f, false, 0, {}, {}},
        {"sphere cast sphere", sphere, {0, 0, 0}, {0, 0, 1}, 0.5f, true, 8.5f, {0, 0, 9}, {0, 0, -1}},
        {"sphere cast sphere grazing",
         sphere,
         {0, 1.2f, 0},
         {0, 0, 1},
         0.5f,
         true,
         10 - std::sqrt(2.25f - 1.44f),
         {0, 0.8f, 10 - std::sqrt(2.25f - 1.44f) / 1.5f},
         {0, 0.8f, -std::sqrt(2.25f - 1.44f) / 1.5f}},
        {"sphere cast capsule", capsuleY, {0, 0, 0}, {0, 0, 1}, 0.5f, true, 9, {0, 0, 9.5f}, {0, 0, -1}},
        {"sphere cast capsule cap", capsuleY, {0, 3, 10}, {0, -1, 0}, 0.5f, true, 1, {0, 1.5f, 10}, {0, 1, 0}},
    };
}

TEST(PhysicsQueryTest, CastTable) {
    for (const CastCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Engine engine;
        c.build();
        // The one short case ends at 8.9, just before the face at 9, and is picked out by its
        // name.
        const float maxDistance = std::string(c.name) == "ray box too short" ? 8.9f : 100.0f;
        RaycastHit hit;
        const bool hits = c.radius > 0 ? Physics::SphereCast(c.origin, c.radius, c.direction, hit, maxDistance)
                                       : Physics::Raycast(c.origin, c.direction, hit, maxDistance);
        ASSERT_EQ(hits, c.hits);
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.point);
        if (c.normal != Vector3::zero) ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f);
        ASSERT_TRUE(hit.collider);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
    }
}

TEST(PhysicsQueryTest, SphereCastDistanceToAWall) {
    Engine engine;
    MakeBox({0, 1, 5.1f}, {20, 4, 0.2f}, 8);
    RaycastHit hit;
    // The wall's face is at 5.1 - 0.1 = 5; less the radius of 0.2 that gives 4.8. Mask 256 is bit
    // 8, the wall's layer.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, 10.0f, 256));
    EXPECT_NEAR(hit.distance, 4.8f, 1e-4f);
    ExpectNear(hit.point, {0, 1, 5});
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, 4.7f, 256));
}

TEST(PhysicsQueryTest, LinecastStopsAtItsEnd) {
    Engine engine;
    MakeBox({0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.9f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9.1f}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));  // no direction: nothing
}

TEST(PhysicsQueryTest, NearestHitFirstAndStartInsideSkipped) {
    Engine engine;
    MakeBox({0, 0, 20}, {2, 2, 2}, 0, "far");
    MakeBox({0, 0, 10}, {2, 2, 2}, 0, "near");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));
    EXPECT_EQ(hit.collider->name(), "near");
    // From inside the near box only the far one is seen.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "far");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);

    // RaycastAll: every hit, in enable order; NonAlloc keeps the nearest when short of room.
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "far");
    EXPECT_EQ(all[1].collider->name(), "near");
    RaycastHit one[1];
    // With one slot, taking the first in enable order is not good enough: far would fill it.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, -5}, {0, 0, 1}), one), 1);
    EXPECT_EQ(one[0].collider->name(), "near");
    EXPECT_EQ(Physics::SphereCastAll({0, 0, -5}, 0.5f, {0, 0, 1}).size(), 2u);
}

TEST(PhysicsQueryTest, LayerMasksIncludingNegativeOnes) {
    Engine engine;
    MakeBox({0, 0, 10}, {2, 2, 2}, 9);
    MakeBox({5, 0, 10}, {2, 2, 2}, 2);
    MakeBox({10, 0, 10}, {2, 2, 2}, 8);
    const Vector3 forward{0, 0, 1};
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, forward));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, forward, 100.0f, ~(1 << 9)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, forward, 100.0f, -1));
    // -3589 is ~3588, and 3588 = 2048 + 1024 + 512 + 4, so layers 2, 9, 10 and 11 are left out.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, forward, 100.0f, -3589));  // the player's shot skips layer 9
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, forward));                 // "Ignore Raycast" by default
    // -5 is ~4, which clears layer 2 alone.
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, forward, 100.0f, -5));
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, forward, 100.0f, Physics::AllLayers));
    EXPECT_TRUE(Physics::Raycast({10, 0, 0}, forward, 100.0f, 256));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, forward, 100.0f, 256));
    EXPECT_TRUE(Physics::Raycast({10, 0, 0}, forward, 100.0f, -3589));
}

TEST(PhysicsQueryTest, TriggersFollowTheQueryOption) {
    Engine engine;
    MakeBox({0, 0, 10}, {2, 2, 2})->SetIsTrigger(true);
    const Vector3 o{0, 0, 0}, f{0, 0, 1};
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::Raycast(o, f));
    EXPECT_TRUE(Physics::Raycast(o, f, 100.0f, -1, QueryTriggerInteraction::Collide));
    // The sphere reaches z = 9.1, past the face at 9, so the trigger filter alone keeps the box
    // out.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8.5f}, 0.6f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 8.5f}, 0.6f, -1, QueryTriggerInteraction::Collide).size(), 1u);
    Physics::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics::Raycast(o, f));
    EXPECT_TRUE(Physics::SphereCast(Ray(o, f), 0.3f));
    // The argument outranks the setting turned on above.
    EXPECT_FALSE(Physics::Raycast(o, f, 100.0f, -1, QueryTriggerInteraction::Ignore));
}

TEST(PhysicsQueryTest, DisabledAndInactiveCollidersAreNeverHit) {
    Engine engine;
    BoxCollider* box = MakeBox({0, 0, 10}, {2, 2, 2});
    const Vector3 o{0, 0, 0}, f{0, 0, 1};
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(o, f));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(o, f));
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(o, f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 0.1f));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(o, f));
    Object::DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast(o, f));
}

TEST(PhysicsQueryTest, QueriesSeeTransformsMovedInTheSameFrame) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    BoxCollider* box = MakeBox({0, 0, 10}, {2, 2, 2});
    box->transform()->SetParent(parent->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The centre goes to 10 - 15 = -5 and the side facing the origin to -4.
    parent->transform()->SetPosition({0, 0, -15});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));  // the box now sits behind the origin
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    parent->transform()->SetLocalScale({1, 1, 3});  // centre at -15 + 3 * 10, depth 2 * 3
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
    // Depth 4 times the scale of 3 is 12, so the face is at 15 - 6 = 9.
    box->SetSize({2, 2, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    box->transform()->SetParent(nullptr);
    box->transform()->SetPosition({0, 0, 30});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST(PhysicsQueryTest, OverlapSphereWithAndWithoutTriggers) {
    Engine engine;
    MakeBox({0, 0, 0}, {2, 2, 2}, 0, "box");
    MakeSphere({2.2f, 0, 0.5f}, 0.5f, 0, "ball");
    MakeCapsule({0.5f, 0, 2.0f}, 0.5f, 2.0f, 1, "capsule");
    MakeSphere({-2.0f, 0, 0}, 0.5f, 0, "trigger")->SetIsTrigger(true);
    MakeSphere({0, 0, -3.0f}, 0.5f, 0, "far");
    auto names = [](const std::vector<Collider*>& found) {
        std::string out;
        for (Collider* c : found) out += c->name() + " ";
        return out;
    };
    // The ball is 1.3 away and the capsule's axis about 1.12, both within the summed radii of 1.5.
    EXPECT_EQ(names(Physics::OverlapSphere({1.0f, 0, 1.0f}, 1.0f)), "box ball capsule ");
    // The trigger's centre is 2 away, exactly 1.5 + 0.5: touching counts as overlapping.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, -1, QueryTriggerInteraction::Collide)), "box trigger ");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)), "box ");
    Collider* buffer[2] = {};
    // Three colliders overlap but two fit: the first two in enable order are kept, and the count
    // is what was written, not what was found.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.0f, 0, 1.0f}, 1.0f, buffer), 2);
    EXPECT_EQ(buffer[1]->name(), "ball");
    EXPECT_TRUE(Physics::CheckSphere({0, 0, -3.4f}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, -4.1f}, 0.1f));
}

TEST(PhysicsQueryTest, HitHelpersReportTheRigidBody) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    BoxCollider* part = MakeBox({0, 0, 10}, {2, 2, 2});
    part->transform()->SetParent(root->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody(), body);
    // With a body above the collider, the hit reports the body's transform, not the part's.
    EXPECT_EQ(hit.transform(), root->transform());
    EXPECT_EQ(part->attachedRigidbody(), body);
    Object::DestroyImmediate(part->gameObject());
    EXPECT_FALSE(hit.collider);  // a kept hit reads as empty once its collider is gone
}

// The body is kept between calls: each change of the hierarchy or of the components is seen at once.
TEST(PhysicsQueryTest, TheAttachedBodyFollowsParentsAndComponents) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    auto* rootBody = root->AddComponent<Rigidbody>();
    BoxCollider* part = MakeBox({0, 0, 10}, {2, 2, 2});
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    part->transform()->SetParent(root->transform());
    EXPECT_EQ(part->attachedRigidbody(), rootBody);
    auto* own = part->gameObject()->AddComponent<Rigidbody>();
    // A body on the object itself wins over one on its parent.
    EXPECT_EQ(part->attachedRigidbody(), own);
    Object::DestroyImmediate(own);
    EXPECT_EQ(part->attachedRigidbody(), rootBody);
    part->transform()->SetParent(nullptr);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    part->transform()->SetParent(root->transform());
    Object::Destroy(rootBody);
    // Destroy, unlike DestroyImmediate, waits for the frame to run, so the step comes before the
    // check.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
}

}  // namespace
