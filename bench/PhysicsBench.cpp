// Cost of a ray cast and a sphere cast against a stage-like layout of 200 colliders, and their heap
// allocations per query (expected: none).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace {
using namespace engine;

// Layer and position are set before the collider is added, so it starts out in its place. The
// position is meant in world space even under a parent: an enemy's parts pass the enemy's own
// position plus an offset.
template <class C>
C* Place(const char* name, const Vector3& position, int layer, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    return go->AddComponent<C>();
}

// Floor and walls, covers (layer 8, some turned), barrels, enemies of three colliders each (layer 12),
// pick-up triggers and props: 200 colliders over a 60 x 60 area.
void BuildStage() {
    Place<BoxCollider>("floor", {0, -0.5f, 0}, 0)->SetSize({60, 1, 60});
    for (int i = 0; i < 4; ++i) {
        // Walls 0 and 1 stand at x = -30 and 30 and run along z; walls 2 and 3 stand at z = -30
        // and 30 and run along x.
        auto* wall =
            Place<BoxCollider>("wall", {i < 2 ? (i ? 30.f : -30.f) : 0, 3, i >= 2 ? (i == 3 ? 30.f : -30.f) : 0}, 0);
        wall->SetSize(i < 2 ? Vector3(1, 6, 60) : Vector3(60, 6, 1));
    }
    for (int i = 0; i < 45; ++i) {
        // Five rows of nine: i = 10 is column 1 of row 1, at x = -19, z = 9, turned by 20 degrees.
        auto* cover = Place<BoxCollider>("cover", {-25.0f + (i % 9) * 6.0f, 0.6f, 4.0f + (i / 9) * 5.0f}, 8);
        cover->SetSize({2.5f, 1.2f, 0.6f});
        cover->transform()->SetEulerAngles({0, (i % 3) * 20.0f, 0});
    }
    for (int i = 0; i < 20; ++i) {
        auto* barrel = Place<CapsuleCollider>("barrel", {-20.0f + i * 2.1f, 0.6f, 8.5f + (i % 4) * 5.0f}, 0);
        barrel->SetRadius(0.4f);
        barrel->SetHeight(1.2f);
    }
    // Thirty enemies with three colliders each make 90; with 1 floor, 4 walls, 45 covers, 20
    // barrels, 20 drops and 20 props the total is 200.
    for (int i = 0; i < 30; ++i) {
        GameObject* enemy = GameObject::Create("enemy");
        enemy->SetLayer(12);
        enemy->transform()->SetPosition({-24.0f + (i % 10) * 5.3f, 0, 12.0f + (i / 10) * 6.0f});
        auto* body = Place<CapsuleCollider>("body", enemy->transform()->position() + Vector3(0, 0.9f, 0), 12,
                                            enemy->transform());
        body->SetRadius(0.35f);
        body->SetHeight(1.8f);
        Place<SphereCollider>("head", enemy->transform()->position() + Vector3(0, 1.7f, 0), 12, enemy->transform())
            ->SetRadius(0.2f);
        Place<BoxCollider>("gun", enemy->transform()->position() + Vector3(0.3f, 1.2f, 0.3f), 12, enemy->transform())
            ->SetSize({0.1f, 0.1f, 0.6f});
    }
    for (int i = 0; i < 20; ++i) {
        auto* drop = Place<SphereCollider>("drop", {-15.0f + i * 1.5f, 0.3f, 2.0f + (i % 5)}, 0);
        drop->SetRadius(0.3f);
        drop->SetIsTrigger(true);
    }
    // Props keep the collider's default size and lie at negative z, behind the queried directions,
    // which all point to positive z.
    for (int i = 0; i < 20; ++i) Place<BoxCollider>("prop", {-28.0f + i * 2.9f, 0.5f, -10.0f - (i % 3) * 4.0f}, 0);
}

constexpr int kDirections = 16;
// Spreads the directions from -40 degrees in steps of 5: i = 0 gives -40, 8 gives 0, 15 gives 35.
// The small downward part makes a ray drop about 0.2 over 10 units.
Vector3 Direction(int i) {
    const float yaw = (-40.0f + 80.0f * static_cast<float>(i) / kDirections) * Mathf::Deg2Rad;
    return Vector3(std::sin(yaw), -0.02f, std::cos(yaw)).normalized();
}

// The query must return 1 for a hit and 0 for a miss, as the sum becomes hit_rate: 12 hits in 16
// queries give 0.75. The stage is built and stepped before the timed loop.
template <class Query>
void RunQueries(benchmark::State& state, Query&& query) {
    Engine engine;
    BuildStage();
    engine.Step(0.02f);
    const Vector3 origin{0, 1.2f, 0};
    int i = 0, hits = 0;
    query(origin, Direction(0));  // warm the shape caches
    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t queries = 0;
    for (auto _ : state) {
        // Direction is computed inside the timed loop, so its sine and cosine are part of the
        // reported time.
        hits += query(origin, Direction(i));
        i = (i + 1) % kDirections;
        ++queries;
    }
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    benchmark::DoNotOptimize(hits);
    // A fixed number, not a count: change it together with BuildStage.
    state.counters["colliders"] = 200;
    state.counters["allocs_per_query"] = double(allocations) / double(queries ? queries : 1);
    state.counters["hit_rate"] = double(hits) / double(queries ? queries : 1);
}

void RaycastStage(benchmark::State& state) {
    RunQueries(state, [](const Vector3& origin, const Vector3& direction) {
        RaycastHit hit;
        return Physics::Raycast(origin, direction, hit, 100.0f, -3589) ? 1 : 0;
    });
}
BENCHMARK(RaycastStage)->Unit(benchmark::kNanosecond);

void SphereCastStage(benchmark::State& state) {
    RunQueries(state, [](const Vector3& origin, const Vector3& direction) {
        RaycastHit hit;
        return Physics::SphereCast(origin, 0.2f, direction, hit, 100.0f, 2305) ? 1 : 0;
    });
}
BENCHMARK(SphereCastStage)->Unit(benchmark::kNanosecond);

void RaycastNonAllocStage(benchmark::State& state) {
    RunQueries(state, [](const Vector3& origin, const Vector3& direction) {
        // The result array lives on the stack, so the storage for hits costs no heap allocation.
        RaycastHit hits[8];
        return Physics::RaycastNonAlloc(Ray(origin, direction), hits, 100.0f, -1) > 0 ? 1 : 0;
    });
}
BENCHMARK(RaycastNonAllocStage)->Unit(benchmark::kNanosecond);

void OverlapSphereNonAllocStage(benchmark::State& state) {
    RunQueries(state, [](const Vector3& origin, const Vector3& direction) {
        Collider* found[16];
        // Tests a ball of radius 4 centred 10 units out: for direction 8 it spans about z = 6 to
        // 14 around x = 0.
        return Physics::OverlapSphereNonAlloc(origin + direction * 10.0f, 4.0f, found) > 0 ? 1 : 0;
    });
}
BENCHMARK(OverlapSphereNonAllocStage)->Unit(benchmark::kNanosecond);
}  // namespace
