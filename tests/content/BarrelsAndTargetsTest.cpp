/*
 * Checks the explosive barrels and the dummy targets of a stage, spawned from their pools through
 * the Barrel and Target helpers. A test triggers a barrel with Explode or a target by setting
 * isHit, then steps the engine until the delayed effect shows. Delays are random within a range,
 * so times are measured against each object's own minTime and maxTime.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PreviewDrawer.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/Const.h"
#include "game/data/StageData.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/TargetScript.h"
#include "tests/content/StageRunSupport.h"

namespace content {
namespace {

using drennvale::ExplosiveBarrelScript;
using drennvale::GenericObjectData;
using drennvale::TargetScript;
using engine::Vector3;

class BarrelsAndTargetsTest : public RunExtrasTest {
protected:
    ExplosiveBarrelScript* Barrel(const Vector3& at) {
        GenericObjectData data;
        data.position = at;
        drennvale::PoolItem* item = barrels->SpawnBarrel(data);
        return item ? item->GetComponent<ExplosiveBarrelScript>() : nullptr;
    }
    TargetScript* Target(const Vector3& at) {
        GenericObjectData data;
        data.position = at;
        // A turn other than zero, so the reuse test can tell the spawn rotation from a default
        // one.
        data.rotation = {0, 90, 0};
        drennvale::PoolItem* item = targets->SpawnTarget(data);
        return item ? item->GetComponent<TargetScript>() : nullptr;
    }
};

TEST_F(BarrelsAndTargetsTest, TwoBarrelsChainEachAfterItsOwnDelayAndNeitherExplodesTwice) {
    engine::AudioLog::Recording recording;
    ExplosiveBarrelScript* first = Barrel({10, 0, 20});
    ExplosiveBarrelScript* second = Barrel({12, 0, 20});  // within the radius of 3
    ASSERT_EQ(barrels->activeBarrels.size(), 2u);
    // Times are read at frame ends, so a short step keeps the measured delays within 0.002 of the
    // real ones.
    constexpr float dt = 0.002f;
    const float shotAt = engine::Time::time();
    first->Explode();
    first->Explode();  // a second trigger is ignored
    // A barrel that has exploded is switched off, which marks the moment of its blast.
    ASSERT_TRUE(StepUntil([&] { return !first->gameObject()->activeSelf(); }, 1, dt));
    const float firstAt = engine::Time::time() - shotAt;
    EXPECT_GE(firstAt, first->minTime);
    EXPECT_LE(firstAt, first->maxTime + dt);
    EXPECT_TRUE(second->exploding);
    ASSERT_TRUE(StepUntil([&] { return !second->gameObject()->activeSelf(); }, 1, dt));
    // The second delay begins with the first blast, so the first delay is taken off along with the
    // time of the shot.
    const float secondAt = engine::Time::time() - shotAt - firstAt;
    EXPECT_GE(secondAt, second->minTime - dt);
    EXPECT_LE(secondAt, second->maxTime + dt);
    // Gives a repeated trigger, or the second blast setting off the first barrel again, time to
    // show as a third sound.
    engine.StepFrames(50, kDt);
    EXPECT_EQ(engine::AudioLog::Count("VO_Surprise"), 2);
    // Exploded barrels stay listed until the stage hides them.
    EXPECT_EQ(barrels->activeBarrels.size(), 2u);
    barrels->HideAllBarrels();
    EXPECT_TRUE(barrels->activeBarrels.empty());
}

TEST_F(BarrelsAndTargetsTest, ABlastTakesItsShareOfAnEnemyOnceWhateverItsCollidersAndSparesThePlayer) {
    drennvale::CEnemyHealth* enemy = SpawnAt(drennvale::EnemyType::Soldier, {10, 0, 20});
    // Three colliders of the enemy in the radius.
    for (float dx : {0.3f, -0.3f}) {
        engine::GameObject* part = engine::GameObject::Create("Part", enemy->transform());
        part->SetTag(std::string(drennvale::Const::TAG_ENEMY));
        part->SetLayer(drennvale::Const::LAYER_ENEMY);
        part->transform()->SetLocalPosition(Vector3(dx, 1, 0));
        part->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
    }
    // A percentage of the enemy's total health: 30 must take 0.3 of it.
    game->data->barrelDamage = 30;
    const float before = enemy->health;
    drennvale::CPlayerHealth* health = game->player.get();
    const int hp = health->hp();
    Barrel({10, 0, 21})->Explode();
    // Half a unit from the player, well inside the blast, so unchanged health means the player is
    // left out and not merely out of reach.
    Barrel(player->transform()->position() + Vector3(0.5f, 0, 0))->Explode();
    engine.StepFrames(20, kDt);
    // One share, however many colliders the blast meets. Counting the three parts one by one would
    // take 0.9 of the total.
    EXPECT_FLOAT_EQ(before - enemy->health, enemy->totalHealth * 0.3f);
    EXPECT_EQ(health->hp(), hp);
}

TEST_F(BarrelsAndTargetsTest, ABlastPushesABodyAwayFromTheBarrel) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(21, 0.5f, 20));
    crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3::one);
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Without gravity the crate rests until the blast; otherwise falling alone would end the wait
    // below.
    body->SetUseGravity(false);
    Barrel({20, 0, 20})->Explode();
    ASSERT_TRUE(StepUntil([&] { return body->velocity().sqrMagnitude() > 0; }, 1, 0.005f));
    // The crate stands at x 21 and the barrel at x 20, so away from the barrel is along +x.
    EXPECT_GT(body->velocity().x, 0);
}

TEST_F(BarrelsAndTargetsTest, ATargetGoesDownWithItsClipAndSoundAndStandsUpOnceAfterItsTime) {
    engine::AudioLog::Recording recording;
    TargetScript* target = Target({-10, 0, 20});
    engine::Animation* clips = target->animation.get();
    engine.Step(kDt);
    target->isHit = true;
    engine.Step(kDt);
    EXPECT_TRUE(target->routineStarted);
    EXPECT_TRUE(clips->IsPlaying(TargetScript::kClipDown));
    EXPECT_EQ(engine::AudioLog::Count("DummyTargetDown"), 1);
    const float downAt = engine::Time::time();
    // Must neither restart the time down nor be remembered: the target stands up within its range,
    // isHit is false and each sound plays once.
    target->isHit = true;  // a second hit while down
    ASSERT_TRUE(StepUntil([&] { return !target->routineStarted; }, target->maxTime + 1));
    const float downFor = engine::Time::time() - downAt;
    EXPECT_GE(downFor, target->minTime - kDt);
    EXPECT_LE(downFor, target->maxTime + kDt);
    EXPECT_FALSE(target->isHit);
    EXPECT_TRUE(clips->IsPlaying(TargetScript::kClipUp));
    engine.StepFrames(10, kDt);
    EXPECT_EQ(engine::AudioLog::Count("DummyTargetDown"), 1);
    EXPECT_EQ(engine::AudioLog::Count("DummyTargetUp"), 1);
    // Ready to be knocked down again.
    target->isHit = true;
    engine.Step(kDt);
    EXPECT_TRUE(target->routineStarted);
}

TEST_F(BarrelsAndTargetsTest, ABarrelKnocksTargetsDownAndATargetHiddenWhileDownIsReusedUpright) {
    TargetScript* target = Target({-10, 0, 20});
    Barrel({-10, 0, 21})->Explode();
    ASSERT_TRUE(StepUntil([&] { return target->routineStarted; }, 1));
    // Hides the target in the middle of its routine, which therefore never reaches the point where
    // it stands up by itself.
    targets->HideAllTargets();
    EXPECT_TRUE(targets->activeTargets.empty());
    // The ring hands the same target out again after the others.
    TargetScript* reused = nullptr;
    // The pool size bounds the loop, as a ring comes back to the same target within that many
    // spawns.
    for (int i = 0; i < kStagePropPoolSize && reused != target; ++i) reused = Target({-10, 0, 20});
    ASSERT_EQ(reused, target);
    EXPECT_FALSE(target->routineStarted);
    EXPECT_FALSE(target->isHit);
    EXPECT_TRUE(target->animation->IsPlaying(TargetScript::kClipUp));
    // A flag left over from the interrupted routine would make the target ignore this hit.
    target->isHit = true;
    engine.Step(kDt);
    EXPECT_TRUE(target->routineStarted);
    EXPECT_LT(engine::Quaternion::Angle(target->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(BarrelsAndTargetsTest, ASelectedBarrelDrawsItsBlastSphere) {
    engine::PreviewRecorder recorder;
    // Set before the spawn and different from the usual 3, so the drawn sphere shows that the
    // radius comes from the stage data.
    game->data->barrelRadius = 4.5f;
    Barrel({1, 0, 2})->OnDrawSelected(recorder);
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.calls()[0].radius, 4.5f);
}

}  // namespace
}  // namespace content
