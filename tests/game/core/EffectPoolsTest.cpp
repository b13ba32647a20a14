/*
 * Builds a VfxManager over a few small pools of particle effects and checks what OnShowPoolItem
 * hands out: a placed, active item with the pool's sound, or null when no pool is registered for
 * that kind. The manager registers the pools that are active when it wakes, so the object tree is
 * assembled inactive and switched on last. Items are reused in a ring and restart their particles
 * each time, and HideAll deactivates them. Sounds are checked through AudioLog and need a
 * SoundFxManager in the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/sound/SoundFxManager.h"
#include "tests/game/core/FoundationTestSupport.h"

using namespace engine;
using namespace drennvale;

namespace {

class EffectPoolsTest : public ::testing::Test {
protected:
    AudioLog::Recording recording;  // the sounds played are checked
    void SetUp() override {
        // The clip must be listed here and named by the Sfx file below for the tests to count it
        // as "boom".
        resources.Write("manifest.json", R"({"clips": [{"name": "boom", "length": 1}]})");
        resources.Write("Sfx/boom.json", R"({"type": 230, "clip": "boom", "randomPitch": 0})");
    }

    // Tests that count sounds call this first, then clear AudioLog just before the request, so
    // that earlier sounds do not enter the count.
    void MakeSoundManager() {
        GameObject* object = GameObject::Create("Sounds");
        object->AddComponent<AudioSource>()->playOnAwake = false;
        object->AddComponent<SoundFxManager>();
    }

    // A pool object with `items` effects (each a one-burst particle system) under `parent`.
    static VfxPool* AddPool(GameObject* parent, VfxType type, Sfx sound, int items, bool active = true) {
        // The object names are relied on by tests, which look up "BarrelExplosion" and expect an
        // item called "GenericExplosion0".
        GameObject* object = GameObject::Create(ToString(type), parent->transform());
        object->SetActive(active);
        for (int i = 0; i < items; ++i) {
            GameObject* item = GameObject::Create(ToString(type) + std::to_string(i), object->transform());
            item->AddComponent<PoolItem>();
            auto* particles = item->AddComponent<ParticleSystem>();
            particles->main().loop = false;
            // Emission lasts 0.5 s and a particle 0.3 s, so an effect is over well within the 1 s
            // that the replay test steps through.
            particles->main().duration = 0.5f;
            particles->main().startLifetime = 0.3f;
            // With no continuous emission the burst is the only source, which makes the particle
            // count exactly 8.
            particles->emission().rateOverTime = 0;
            particles->emission().bursts = {ParticleSystem::Burst{0, 8, 1, 0.01f}};
        }
        auto* pool = object->AddComponent<VfxPool>();
        // MakeEffects keeps the root inactive at this point, so the type and sound are set before
        // the pool wakes.
        pool->type = type;
        pool->sound = sound;
        return pool;
    }

    // Built inactive and switched on, as a scene wakes: the manager sees the pools as authored.
    VfxManager* MakeEffects(bool barrelPoolActive = true) {
        GameObject* root = GameObject::Create("Vfx");
        root->SetActive(false);
        AddPool(root, VfxType::GenericExplosion, Sfx::Explosion, 2);
        AddPool(root, VfxType::Spark, Sfx::None, 3);
        AddPool(root, VfxType::BarrelExplosion, Sfx::Explosion, 1, barrelPoolActive);
        auto* manager = root->AddComponent<VfxManager>();
        // Has to stay last: the pools, their items and the manager must all exist before anything
        // wakes.
        root->SetActive(true);
        return manager;
    }

    // Declared before the engine, so the engine is destroyed while the temporary resource folder
    // still exists.
    test_support::TempResources resources;
    Engine engine;
};

TEST_F(EffectPoolsTest, AnEffectRequestedByKindPlaysAtThePositionWithItsSound) {
    MakeSoundManager();
    VfxManager* vfx = MakeEffects();
    EXPECT_EQ(VfxManager::Instance(), vfx);
    AudioLog::Clear();
    PoolItem* item = vfx->OnShowPoolItem(VfxType::GenericExplosion, {5, 0, 2}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "GenericExplosion0");
    EXPECT_TRUE(item->Active());
    EXPECT_EQ(item->transform()->position(), Vector3(5, 0, 2));
    // An ASSERT, because the lines below dereference the last log entry.
    ASSERT_EQ(AudioLog::Count("boom"), 1);
    EXPECT_EQ(AudioLog::Last()->position, Vector3(5, 0, 2));
    EXPECT_FLOAT_EQ(AudioLog::Last()->spatialBlend, 1.0f);

    // The burst is emitted when the engine steps, not at the moment the item is shown.
    engine.Step(0.02f);
    EXPECT_EQ(item->GetComponent<ParticleSystem>()->particleCount(), 8);
}

TEST_F(EffectPoolsTest, ASilentPoolShowsItsEffectAndPlaysNothing) {
    // With a sound manager present, the silence can only come from the pool's Sfx::None.
    MakeSoundManager();
    VfxManager* vfx = MakeEffects();
    AudioLog::Clear();
    EXPECT_NE(vfx->OnShowPoolItem(VfxType::Spark, {}, Quaternion::identity), nullptr);
    EXPECT_EQ(AudioLog::Count(), 0);
}

TEST_F(EffectPoolsTest, APoolInactiveWhenTheManagerWokeIsNotRegisteredEvenOnceActivated) {
    VfxManager* vfx = MakeEffects(/*barrelPoolActive=*/false);
    // Only the GenericExplosion and Spark pools were active on waking.
    EXPECT_EQ(vfx->pools.size(), 2u);
    vfx->transform()->Find("BarrelExplosion")->gameObject()->SetActive(true);
    LogCapture capture;
    EXPECT_EQ(vfx->OnShowPoolItem(VfxType::BarrelExplosion, {}, Quaternion::identity), nullptr);
    // Muzzle has no pool at all; it gives the same quiet null as the pool that was activated too
    // late.
    EXPECT_EQ(vfx->OnShowPoolItem(VfxType::Muzzle, {}, Quaternion::identity), nullptr);
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(EffectPoolsTest, AManagerMadeOnAnEmptyObjectServesNothing) {
    VfxManager* vfx = VfxManager::Instance();  // none in the scene: a new object
    EXPECT_EQ(vfx->gameObject()->name(), "VfxManager");
    // Casting the index covers each kind only while the VfxType values run from 0 without gaps.
    for (int kind = 0; kind < kVfxTypeCount; ++kind)
        EXPECT_EQ(vfx->OnShowPoolItem(static_cast<VfxType>(kind), {}, Quaternion::identity), nullptr);
}

TEST_F(EffectPoolsTest, AHandedOutItemReplaysItsParticlesAndHideAllTakesEverythingBack) {
    VfxManager* vfx = MakeEffects();
    PoolItem* first = vfx->OnShowPoolItem(VfxType::GenericExplosion, {}, Quaternion::identity);
    // Takes the second of the pool's two items, so the next request wraps round to the first.
    vfx->OnShowPoolItem(VfxType::GenericExplosion, {}, Quaternion::identity);
    auto* particles = first->GetComponent<ParticleSystem>();
    // 50 frames of 0.02 s make 1 s, past both the duration and the particle lifetime.
    engine.StepFrames(50, 0.02f);  // the burst has died out
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());

    // The ring comes round to the first item again: it restarts.
    PoolItem* again = vfx->OnShowPoolItem(VfxType::GenericExplosion, {1, 1, 1}, Quaternion::identity);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(particles->isPlaying());
    engine.Step(0.02f);
    EXPECT_EQ(particles->particleCount(), 8);

    Transform* parent = GameObject::Create("Enemy")->transform();
    PoolItem* spark = vfx->OnShowPoolItem(VfxType::Spark, {2, 0, 0}, Quaternion::identity, parent);
    EXPECT_EQ(spark->transform()->parent(), parent);
    EXPECT_EQ(spark->transform()->position(), Vector3(2, 0, 0));

    // The spark now hangs under the enemy object rather than its pool, and must still be hidden.
    vfx->HideAll();
    EXPECT_FALSE(first->Active());
    EXPECT_FALSE(spark->Active());
}

TEST_F(EffectPoolsTest, WithoutASoundManagerEffectsStillShowAndTheGapIsReportedOnce) {
    VfxManager* vfx = MakeEffects();
    // Capturing starts after the set-up, so only warnings from the two requests are counted. Both
    // ask for a pool that has a sound, yet one warning is expected.
    LogCapture capture;
    EXPECT_NE(vfx->OnShowPoolItem(VfxType::GenericExplosion, {}, Quaternion::identity), nullptr);
    EXPECT_NE(vfx->OnShowPoolItem(VfxType::GenericExplosion, {}, Quaternion::identity), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

}  // namespace
