/*
 * Creates the stage's particle effects ahead of time so they can be reused. The kPools table
 * drives everything: BuildVfxPools makes one pool object per row, and AddEffect fills it with the
 * row's number of items, 77 over the whole table. Pool components are added after their items, and
 * the manager after all the pools, so each finds its children complete.
 */
#include "content/scenes/VfxPools.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/world/GameObject.h"
#include "game/core/effects/ExplosionScript.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/effects/VfxPool.h"
#include "game/core/effects/VfxType.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/sound/Sfx.h"

namespace content {

namespace {

using drennvale::Sfx;
using drennvale::VfxType;

// The table rows are filled by position, so a field added or moved here has to be added or moved
// in every row.
struct PoolSpec {
    VfxType type;
    Sfx sound;
    int items;
    int particles;   // burst size
    float lifetime;  // of each particle
    float despawn;   // > 0: the effect deactivates itself after this long (explosions)
};

// Shots come in bursts, so the frequent kinds get the deeper rings; holes linger longest on walls.
constexpr PoolSpec kPools[] = {
    {VfxType::BulletCase, Sfx::ImpactBulletCase, 12, 1, 1.5f, 0},
    {VfxType::BulletHole, Sfx::None, 20, 1, 6.0f, 0},
    {VfxType::BarrelExplosion, Sfx::Explosion, 3, 40, 1.2f, 3.0f},
    {VfxType::GenericExplosion, Sfx::Explosion, 4, 30, 1.0f, 3.0f},
    {VfxType::Hit, Sfx::None, 10, 8, 0.4f, 0},
    {VfxType::ActiveImpact, Sfx::ImpactMetal, 8, 10, 0.3f, 0},
    {VfxType::PassiveImpact, Sfx::ImpactCommon, 8, 6, 0.5f, 0},
    {VfxType::Muzzle, Sfx::None, 4, 3, 0.05f, 0},
    {VfxType::Spark, Sfx::None, 8, 12, 0.25f, 0},
};

void AddEffect(engine::Transform* pool, const PoolSpec& spec, int index) {
    engine::GameObject* item =
        engine::GameObject::Create(drennvale::ToString(spec.type) + "_" + std::to_string(index), pool);
    item->AddComponent<drennvale::PoolItem>();
    auto* particles = item->AddComponent<engine::ParticleSystem>();
    auto& main = particles->main();
    main.loop = false;
    // Without looping, the system runs for one particle lifetime, just long enough for the single
    // burst to fade.
    main.duration = spec.lifetime;
    main.startLifetime = spec.lifetime;
    main.startSpeed = engine::MinMaxValue(1, 3);
    // Playing on awake starts the burst without a separate call. World space leaves the particles
    // where they were emitted, even if the item is moved for its next use.
    main.playOnAwake = true;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With no steady rate, the burst at time 0 is the only source: a barrel explosion emits its 40
    // particles at once.
    particles->emission().rateOverTime = 0;
    particles->emission().bursts = {engine::ParticleSystem::Burst{0, spec.particles, 1, 0.01f}};
    // Only rows with a positive despawn time switch themselves off. Both explosions wait 3
    // seconds, longer than their particles live (1.2 and 1), so nothing vanishes in mid-air.
    if (spec.despawn > 0) item->AddComponent<drennvale::ExplosionScript>()->despawnTime = spec.despawn;
}

}  // namespace

engine::GameObject* BuildVfxPools(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Vfx", parent);
    for (const PoolSpec& spec : kPools) {
        engine::GameObject* poolObject =
            engine::GameObject::Create(drennvale::ToString(spec.type) + "Pool", root->transform());
        for (int i = 0; i < spec.items; ++i) AddEffect(poolObject->transform(), spec, i);
        auto* pool = poolObject->AddComponent<drennvale::VfxPool>();
        pool->type = spec.type;
        pool->sound = spec.sound;
    }
    root->AddComponent<drennvale::VfxManager>();
    return root;
}

}  // namespace content
