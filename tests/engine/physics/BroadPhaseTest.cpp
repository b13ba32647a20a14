// The broad phase must not change any query's answer: every query is checked against a scan of all
// colliders in enable order, while colliders move, change shape, toggle and break between queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/world/Engine.h"

namespace {
using namespace engine;
using namespace physics_test;

// The mask is shifted as an unsigned value, so negative masks such as -1 work too. With mask
// 0b1010, layer 3 leaves 1 and passes, while layer 2 leaves 0b10, whose low bit is 0.
bool InMask(int mask, const Collider* c) {
    return ((static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u) != 0;
}

// The queries as a plain scan of the registry, in enable order.
struct Scan {
    // Held by reference, so one Scan sees the registry and the trigger setting as they are at the
    // time of a call; the engine must outlive it.
    const PhysicsSystem& physics;

    // Finds the nearest hit by pulling in the reach after each accepted cast. Where two colliders
    // lie at the same distance the later one in enable order is meant to win, so the walk order is
    // part of the answer. On a miss, out is left untouched.
    bool Nearest(const Vector3& o, const Vector3& dir, float radius, float maxDistance, int mask,
                 RaycastHit& out) const {
        const Vector3 d = dir.normalized();
        float reach = maxDistance;
        bool found = false;
        for (Collider* c : physics.colliders()) {
            if (!InMask(mask, c) || (c->isTrigger() && !physics.queriesHitTriggers())) continue;
            if (!geometry::RayHitsAabb(c->worldAabb(), o, d, radius, reach)) continue;
            geometry::CastHit cast;
            if (!geometry::Cast(c->worldShape(), o, d, radius, reach, cast)) continue;
            out.collider = c;
            out.distance = reach = cast.distance;
            out.point = cast.point;
            out.normal = cast.normal;
            found = true;
        }
        return found;
    }

    // Collects in enable order, since the caller compares the vectors element by element.
    std::vector<Collider*> Overlap(const Vector3& center, float radius, int mask) const {
        std::vector<Collider*> out;
        const Vector3 r(radius, radius, radius);
        for (Collider* c : physics.colliders()) {
            if (!InMask(mask, c) || (c->isTrigger() && !physics.queriesHitTriggers())) continue;
            if (!geometry::Overlaps(c->worldAabb(), {center - r, center + r})) continue;
            if (geometry::OverlapsSphere(c->worldShape(), center, radius)) out.push_back(c);
        }
        return out;
    }
};

TEST(BroadPhaseTest, QueriesMatchAScanWhileCollidersChange) {
    Engine engine;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), unit(0.0f, 1.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        const Vector3 at(pos(rng), pos(rng) * 0.1f, pos(rng));
        const int layer = i % 4;
        switch (i % 3) {
            case 0:
                all.push_back(MakeBox(at, {0.5f + 2 * unit(rng), 0.5f + unit(rng), 0.5f + 2 * unit(rng)}, layer));
                break;
            case 1: all.push_back(MakeSphere(at, 0.2f + unit(rng), layer)); break;
            default: all.push_back(MakeCapsule(at, 0.3f, 1.0f + unit(rng), i % 3 == 2 ? 1 : 0)); break;
        }
        // Eleven of the 120 become triggers (0, 11, up to 110), so that toggling the trigger
        // setting later can change answers.
        if (i % 11 == 0) all.back()->SetIsTrigger(true);
    }
    // Two equal boxes: the same distance, so the tie rule decides.
    all.push_back(MakeBox({0, 0, 25}, {4, 4, 1}));
    all.push_back(MakeBox({0, 0, 25}, {4, 4, 1}));

    const PhysicsSystem& physics = engine.System<PhysicsSystem>();
    const Scan scan{physics};
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        // Change a few colliders between queries, in the same frame.
        for (int k = 0; k < 3; ++k) {
            Collider* c = all[static_cast<size_t>(rng() % all.size())];
            switch (rng() % 6) {
                case 0: c->transform()->SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)}); break;   // a jump
                case 1: c->transform()->Translate(Vector3(unit(rng), 0, unit(rng)) * 0.05f); break;  // a step
                case 2: c->transform()->Rotate({0, 30.0f * unit(rng), 0}); break;
                case 3:
                    // Only boxes resize, by a factor from 0.5 to 1.5; for other shapes the cast
                    // gives null and this change does nothing.
                    if (auto* box = dynamic_cast<BoxCollider*>(c)) box->SetSize(box->size() * (0.5f + unit(rng)));
                    break;
                case 4: c->SetEnabled(!c->enabled()); break;  // re-enabling moves it last in enable order
                default: Physics::SetQueriesHitTriggers(!Physics::queriesHitTriggers()); break;
            }
        }
        // Steps fall on rounds 0, 50, up to 250. In the other rounds the queries must pick up the
        // changes without a step in between.
        if (round % 50 == 0) engine.Step(0.02f);

        const Vector3 origin(pos(rng), 0.2f, pos(rng) * 0.5f);
        // Every fifth round looks straight along +z, the axis on which the equal boxes start out;
        // the other directions are random and not of unit length, which is why the scan normalises
        // them.
        const Vector3 dir = round % 5 == 0 ? Vector3(0, 0, 1) : Vector3(pos(rng), pos(rng) * 0.05f, pos(rng));
        const float radius = round % 2 ? 0.0f : 0.25f;
        const int mask = round % 3 ? Physics::DefaultRaycastLayers : 0b1010;
        RaycastHit got, want;
        const bool gotHit = radius > 0 ? Physics::SphereCast(origin, radius, dir, got, 60.0f, mask)
                                       : Physics::Raycast(origin, dir, got, 60.0f, mask);
        const bool wantHit = scan.Nearest(origin, dir, radius, 60.0f, mask, want);
        // Stops here on a mismatch, because the records below mean something only when both sides
        // hit.
        ASSERT_EQ(gotHit, wantHit) << "round " << round;
        if (gotHit) {
            ++hits;
            EXPECT_EQ(got.collider.get(), want.collider.get()) << "round " << round;
            // Compared without tolerance: narrowing the candidates must not alter the distance by
            // even one bit.
            EXPECT_EQ(got.distance, want.distance);
        }
        const Vector3 center(pos(rng), 0, pos(rng));
        const float r = 1.0f + 4.0f * unit(rng);
        // Vector equality checks the order of the results as well as their members.
        EXPECT_EQ(Physics::OverlapSphere(center, r, mask), scan.Overlap(center, r, mask)) << "round " << round;
    }
    EXPECT_GT(hits, 50);  // the comparison was not vacuous
}

// Pins down the tie rule by hand with two identical boxes, then checks that one collider with a
// NaN pose leaves the answers about the others intact.
TEST(BroadPhaseTest, EqualDistanceGoesToTheLastEnabledAndBrokenPosesSpoilNothing) {
    Engine engine;
    BoxCollider* first = MakeBox({0, 0, 10}, {2, 2, 1}, 0, "first");
    BoxCollider* second = MakeBox({0, 0, 10}, {2, 2, 1}, 0, "second");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.get(), second);
    first->SetEnabled(false);
    // Off and on again puts first at the end of the enable order, which also explains the order
    // {second, first} expected further down.
    first->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.get(), first);

    // A pose gone NaN keeps its collider out of the tree; the others are found as before, and rays
    // answer as the scan does.
    SphereCollider* broken = MakeSphere({0, 0, 5}, 0.5f);
    broken->transform()->SetPosition(Vector3(1, 1, 1) * std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 0.5f), (std::vector<Collider*>{second, first}));
    RaycastHit want;
    const Scan scan{engine.System<PhysicsSystem>()};
    EXPECT_EQ(
        Physics::Raycast(Vector3::zero, Vector3::forward, hit),
        scan.Nearest(Vector3::zero, Vector3::forward, 0.0f, Physics::kInfinity, Physics::DefaultRaycastLayers, want));
    EXPECT_EQ(hit.collider.get(), want.collider.get());

    // Back to a sound pose, it is found again.
    broken->transform()->SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.get(), broken);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f), std::vector<Collider*>{broken});
}

// Drives the tree directly with random inserts, moves and removals, then checks its structure and
// one region query against the boxes kept alongside.
TEST(BroadPhaseTest, TreeStaysSoundAndVisitsEveryBoxATestPasses) {
    AabbTree tree;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-50.0f, 50.0f);
    std::vector<geometry::Aabb> tight(300);
    std::vector<int32_t> leaves(300, AabbTree::kNull);
    auto boxAt = [&](const Vector3& c) { return geometry::Aabb{c - Vector3::one, c + Vector3::one}; };
    for (int step = 0; step < 3000; ++step) {
        const size_t i = rng() % tight.size();
        if (leaves[i] == AabbTree::kNull) {
            tight[i] = boxAt({pos(rng), pos(rng), pos(rng)});
            leaves[i] = tree.Insert(tight[i], static_cast<int32_t>(i));
        } else if (step % 7 == 0) {
            tree.Remove(leaves[i]);
            // The handle is dropped with its leaf, which lets a later step insert the item afresh.
            leaves[i] = AabbTree::kNull;
        } else {
            tight[i] = boxAt((tight[i].min + tight[i].max) * 0.5f + Vector3(pos(rng), 0, 0) * 0.01f);
            // The handle is not reassigned: a leaf must keep it across moves.
            tree.Move(leaves[i], tight[i]);
        }
        if (step % 500 == 0) tree.Optimize();
    }
    // Checked before Rebuild as well, which might otherwise hide damage left by the random steps.
    ASSERT_TRUE(tree.Valid());
    tree.Rebuild();
    ASSERT_TRUE(tree.Valid());
    // A balanced binary tree over 300 leaves needs about 9 levels, so 20 allows some slack yet
    // rejects a tree that has degenerated into a chain.
    EXPECT_LE(tree.height(), 20);

    const geometry::Aabb region{{-10, -10, -10}, {20, 20, 20}};
    std::vector<int> visited(tight.size(), 0);
    tree.Query([&](const geometry::Aabb& b) { return geometry::Overlaps(b, region); },
               [&](int32_t item) { ++visited[static_cast<size_t>(item)]; });
    for (size_t i = 0; i < tight.size(); ++i) {
        if (leaves[i] == AabbTree::kNull) {
            EXPECT_EQ(visited[i], 0);
            continue;
        }
        // No item may be reported twice. One visit is allowed even when the tight box misses the
        // region, since the tree may hold a looser box.
        EXPECT_TRUE(visited[i] <= 1);
        if (geometry::Overlaps(tight[i], region)) {
            EXPECT_EQ(visited[i], 1) << i;
        }
    }
}

}  // namespace
