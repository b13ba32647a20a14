/*
 * Follows an enemy from a hit to its removal: health lost by body part, damage text, material
 * flash, freeze, outline, life bar, death, drops and kill counting. The cases share a fixture
 * built on EnemyStageTest, place enemies with SpawnAt, often with a Sturdy definition whose hit
 * points outlast the hits, and then drive them through Hit, Kill or Explode. Effects that last a
 * while are checked by stepping the engine by kDt, 0.02 s, to just before and just after their
 * limit. Tuning values and abilities are set before the hit or kill that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "game/combat/BallisticManager.h"
#include "game/core/pools/PoolItem.h"
#include "game/data/Catalog.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/DamageShading.h"
#include "game/stage/StageManager.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {
namespace {

using drennvale::BulletType;
using drennvale::CEnemyHealth;
using drennvale::DropManager;
using drennvale::EnemyType;
using drennvale::HealthManager;
using engine::Collider;
using engine::Vector3;

class EnemyHealthTest : public EnemyStageTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line writes through game, which this
        // class does not create itself.
        EnemyStageTest::SetUp();
        game->data->criticalChance = 0;  // no chance hits unless a case asks for them
    }

    // Returns the first collider below the enemy whose name matches exactly, or null when there is
    // none. Callers assert the result before they pass it to Hit, so that a renamed part fails as
    // a missing collider and not as a wrong amount of damage.
    static Collider* Named(CEnemyHealth* health, const std::string& name) {
        for (Collider* collider : health->GetComponentsInChildren<Collider>(true))
            if (collider->name() == name) return collider;
        return nullptr;
    }
    // Enters through HitCallback, the path that carries the struck collider, with the enemy's own
    // position as the hit point. It does no ray cast, so a disabled collider can be passed too.
    static void Hit(CEnemyHealth* health, float damage, Collider* part) {
        health->HitCallback(
            HealthManager::DamageInfo(health->transform()->position(), Vector3::forward, damage, part, nullptr));
    }
    // Needs a child named Model that carries a renderer; the lookups are dereferenced without a
    // check.
    static engine::Renderer* Model(CEnemyHealth* health) {
        return health->transform()->Find("Model")->gameObject()->GetComponent<engine::Renderer>();
    }
};

TEST_F(EnemyHealthTest, HitsTakeHealthByBodyPartAndShowTheirText) {
    struct Case {
        const char* name;
        EnemyType type;
        const char* part;  // collider name; "" for the body, nullptr for a blast
        float damage;
        // Selects the call: true goes straight to TakeDamage with no collider, and damage then
        // acts as a percentage, so 50 takes 5000 of 10000.
        bool fromEnviroment;
        // Scales the current health and leaves totalHealth at 10000. The barrel case relies on the
        // difference: half of the total is 5000, while half of the 6000 left would be 3000.
        float startHealthFraction;
        float lost;        // of a definition with 10000 hit points
        const char* text;  // nullptr: none
        bool flash;
    };
    const Case cases[] = {
        {"a 40 headshot takes 80", EnemyType::Soldier, "Head", 40, false, 1.0f, 80, "Headshot!", true},
        {"a body hit takes its damage", EnemyType::Soldier, "", 40, false, 1.0f, 40, "-40", true},
        {"a weak point is always critical", EnemyType::Tank, "EngineDeck", 40, false, 1.0f, 100, "Critical", true},
        {"a barrel takes its share of total health", EnemyType::Soldier, nullptr, 50, true, 0.6f, 5000, "-5,000", true},
        {"a shield part takes nothing", EnemyType::Gunner, "GunShield", 40, false, 1.0f, 0, nullptr, false},
    };
    // The bonus comes on top of the hit: 40 + 40 × 1.0 = 80 for the head.
    game->data->headshotDamage = 1.0f;
    // A chance of 1 takes the luck out of the weak point, and with criticalChance at 0 the
    // critical on EngineDeck can come from the part alone.
    game->data->weakPointCriticalChance = 1.0f;
    // A critical adds 40 × 1.5 = 60 to the 40, which makes the 100 in the table.
    game->data->criticalDamage = 1.5f;
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int chapter = c.type == EnemyType::Soldier ? 0 : 1;
        // The enemies stand 6 apart, at x = -14, -8, -2, 4 and 10. The same chapter number goes to
        // SpawnAt and to Sturdy.
        CEnemyHealth* health = SpawnAt(c.type, {x += 6, 0, 30}, chapter, Sturdy(c.type, 10000, chapter));
        ASSERT_NE(health, nullptr);
        ASSERT_FLOAT_EQ(health->totalHealth, 10000);
        health->health = 10000 * c.startHealthFraction;
        // Read after the scaling. The barrel case starts from 6000 and ends at 1000, so the enemy
        // survives its hit like the others.
        const float before = health->health;
        // Clears what the previous case left on screen, since ShownTexts is expected to hold at
        // most the one text of this hit.
        for (auto& item : damageTexts->items) item->DeactivateText();
        engine::Renderer* model = Model(health);
        // Kept before the hit, because the flash is recognised by the renderer holding a different
        // material object afterwards.
        const engine::MaterialPtr original = model->sharedMaterial();

        if (c.fromEnviroment) {
            health->TakeDamage(health->transform()->position(), Vector3::forward, c.damage, nullptr, nullptr, true);
        } else {
            // Reads through part, so a table entry with a null part must also set fromEnviroment,
            // as the barrel case does.
            Collider* part = *c.part ? Named(health, c.part) : health->_collider.get();
            ASSERT_NE(part, nullptr);
            Hit(health, c.damage, part);
        }
        EXPECT_FLOAT_EQ(before - health->health, c.lost);
        const std::vector<std::string> texts = ShownTexts();
        if (c.text) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.text);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // Checked before any step: the swap happens inside the hit and would be undone after 0.033
        // s.
        EXPECT_EQ(model->sharedMaterial() != original, c.flash);
        // The bar follows the health within the same call, with no frame in between.
        EXPECT_FLOAT_EQ(health->lifebar->hp(), health->health);
        // Three steps are 0.06 s, enough for the flash to end before the enemy is switched off.
        engine.StepFrames(3, kDt);
        health->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyHealthTest, TheHeadshotVoiceLinePlaysAtMostOnceASecondForAllEnemies) {
    engine::AudioLog::Recording recording;  // the sounds played are checked
    CEnemyHealth* first = SpawnAt(EnemyType::Soldier, {0, 0, 30}, 0, Sturdy(EnemyType::Soldier, 100000));
    CEnemyHealth* second = SpawnAt(EnemyType::Sniper, {4, 0, 30}, 0, Sturdy(EnemyType::Sniper, 100000));
    engine.StepFrames(60, kDt);  // the line waits for its first second of play
    Hit(first, 1, first->headCollider.get());
    EXPECT_EQ(engine::AudioLog::Count("VO_Headshot"), 1);
    engine.StepFrames(25, kDt);  // 0.5 s
    // This is the second enemy's own first headshot, yet the count stays at 1, which shows that
    // the limit is shared and not kept per enemy.
    Hit(second, 1, second->headCollider.get());
    EXPECT_EQ(engine::AudioLog::Count("VO_Headshot"), 1);
    // 25 + 35 steps are 60, or 1.2 s since the line last played, so the next headshot speaks again
    // and the running count becomes 2.
    engine.StepFrames(35, kDt);  // 1.2 s after the first
    Hit(second, 1, second->headCollider.get());
    EXPECT_EQ(engine::AudioLog::Count("VO_Headshot"), 2);
}

TEST_F(EnemyHealthTest, AMissileEnemyIsNotCountedButDropsExperience) {
    CEnemyHealth* missile = SpawnAt(EnemyType::Rocketeer, {0, 0, 30});
    missile->_isAMissile = true;
    CEnemyHealth* soldier = SpawnAt(EnemyType::Soldier, {4, 0, 30});
    // Read once both enemies stand, so the two deaths can be compared with the same number:
    // unchanged after the missile, one less after the soldier.
    const int count = game->EnemyCount;
    const float killedAt = engine::Time::time();
    missile->Kill();
    EXPECT_EQ(game->EnemyCount, count);
    // The burst leaves 0.1 s after the death, 1.2 above the enemy's feet.
    while (drops->CountActive(drennvale::DropType::xp) == 0 && engine::Time::time() < killedAt + 1) engine.Step(kDt);
    // Time is sampled at the end of a step, so the burst may be seen up to one step late; the
    // small extra absorbs float rounding. The loop above gives up after 1 s, so a burst that never
    // comes fails here and does not hang.
    EXPECT_NEAR(engine::Time::time() - killedAt, 0.1f, kDt + 1e-4f);
    ASSERT_FALSE(drops->alive.empty());
    EXPECT_NEAR(drops->alive.front()->transform()->position().y, 1.2f, 1e-5f);
    EXPECT_EQ(DropsAfterBursts(drennvale::DropType::xp), drops->xpDropCount);
    soldier->Kill();
    EXPECT_EQ(game->EnemyCount, count - 1);
    // The missile's drops are still in the count, hence twice the number for one enemy.
    EXPECT_EQ(DropsAfterBursts(drennvale::DropType::xp), 2 * drops->xpDropCount);
}

TEST_F(EnemyHealthTest, KillCountsDropsAndEndsTheEnemyOnce) {
    CEnemyHealth* health = SpawnAt(EnemyType::Sniper, {0, 0, 20});
    auto* gun = health->GetComponent<drennvale::CEnemyShooting>();
    // Puts the gun in the middle of its warning, so that the kill has both a visible tell and a
    // running pre-feedback to end.
    gun->OnShowWeaponTell();
    gun->DoPreFeedback();
    ASSERT_TRUE(gun->weaponTellGO->activeSelf());
    const int count = game->EnemyCount;

    health->Kill();
    // The second call must change nothing: the enemy count falls by one, kills stands at 1 and the
    // experience is dropped once.
    health->Kill();
    EXPECT_TRUE(health->dead);
    EXPECT_EQ(game->EnemyCount, count - 1);
    EXPECT_EQ(drennvale::GameProgress::kills, 1);
    EXPECT_FALSE(health->_collider->enabled());
    EXPECT_FALSE(gun->weaponTellGO->activeSelf());
    EXPECT_FALSE(gun->showingPrefeedback);
    EXPECT_TRUE(health->GetComponent<engine::Animator>()->GetBool("Die"));
    EXPECT_EQ(DropsAfterBursts(drennvale::DropType::xp), drops->xpDropCount);
    // Dead enemies ignore hits.
    const float left = health->health;
    // The collider is already disabled, but Hit calls the enemy directly, so it is the dead state
    // that has to turn the damage away. The health is compared with its value after the kill and
    // not with zero.
    Hit(health, 40, health->_collider.get());
    EXPECT_FLOAT_EQ(health->health, left);
}

TEST_F(EnemyHealthTest, AVehicleBlowsUpOnceAndLeavesItsWreck) {
    engine::AudioLog::Recording recording;  // the sounds played are checked
    CEnemyHealth* tank = SpawnAt(EnemyType::Tank, {0, 0, 30}, 1);
    const int count = game->EnemyCount;
    tank->Kill();
    EXPECT_EQ(game->EnemyCount, count - 1);
    // No step lies between the kill and this check: a vehicle is gone in the same call, while its
    // wreck effect is left active.
    EXPECT_FALSE(tank->gameObject()->activeSelf());
    ASSERT_TRUE(tank->deathVfx);
    EXPECT_TRUE(tank->deathVfx->activeSelf());
    // The blast carries the sound: a machine has no death sound of its own.
    EXPECT_EQ(engine::AudioLog::Count("Explosion_01") + engine::AudioLog::Count("Explosion_02"), 1);

    // A blow-up on its own counts once too, and a later kill adds nothing.
    CEnemyHealth* car = SpawnAt(EnemyType::ArmoredCar, {8, 0, 30});
    car->Explode();
    EXPECT_EQ(game->EnemyCount, count - 2);
    EXPECT_TRUE(car->dead);
    car->Kill();
    EXPECT_EQ(game->EnemyCount, count - 2);
    // Two enemies have left EnemyCount but kills is 1, so the two counters do not move together
    // for an enemy that went by Explode.
    EXPECT_EQ(drennvale::GameProgress::kills, 1);
}

TEST_F(EnemyHealthTest, TheFirstKillOfANewPlayerOnStageTwoBoostsTheItemChanceOnce) {
    drennvale::PlayerProfile::loaded = true;  // and owns no item
    drennvale::Catalog::loaded = true;        // item drops take their item from the catalog
    drennvale::StageManager::Instance()->currentStage = 2;
    // The scripted draw of 0.5 lies between the two chances: it drops an item at 0.8 and none at
    // 0.1. The outcome therefore tells whether the boost was applied.
    game->data->dropWeaponChance = 0.1f;  // 0.8 with the boost
    // With blueprint and heart at zero the item draw is the only one of the three that can
    // succeed.
    game->data->dropBlueprintChance = 0;
    game->data->dropHeartChance = 0;
    CEnemyHealth* first = SpawnAt(EnemyType::Soldier, {0, 0, 30});
    CEnemyHealth* second = SpawnAt(EnemyType::Soldier, {4, 0, 30});
    // Draws: blueprint, item, heart.
    engine::Random::ScriptValues({0.5f, 0.5f, 0.5f});
    first->Kill();
    EXPECT_EQ(DropsAfterBursts(drennvale::DropType::item), 1);
    EXPECT_TRUE(CEnemyHealth::weaponDropped);
    // The second kill gets the same three draws, so the difference in outcome comes from
    // weaponDropped, which the first kill has set.
    engine::Random::ScriptValues({0.5f, 0.5f, 0.5f});
    second->Kill();
    // The count includes the first enemy's item, so 1 means that the second kill added none.
    EXPECT_EQ(DropsAfterBursts(drennvale::DropType::item), 1);
    // The catalog's loaded flag is static and would otherwise carry over into later tests.
    drennvale::Catalog::Reset();
}

TEST_F(EnemyHealthTest, TheKillHealRestoresPartOfTheEnemysBaseHitPoints) {
    drennvale::CPlayerHealth* playerHealth = game->player.get();
    playerHealth->SetHp(100);
    abilities->stats.hpRestoreKill = 0.25f;
    CEnemyHealth* soldier = SpawnAt(EnemyType::Soldier, {0, 0, 30}, 0, Sturdy(EnemyType::Soldier, 90));
    soldier->Kill();
    EXPECT_EQ(playerHealth->hp(), 122);  // 0.25 × 90 truncated
    const std::vector<std::string> texts = ShownTexts();
    ASSERT_FALSE(texts.empty());
    // The last text is the heal's; other texts may come before it.
    EXPECT_EQ(texts.back(), "+22");
}

TEST_F(EnemyHealthTest, TheFlashSwapsEveryMaterialForItsTime) {
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 30}, 0, Sturdy(EnemyType::Soldier, 1000));
    engine::Renderer* model = Model(health);
    const engine::MaterialPtr original = model->sharedMaterial();
    Hit(health, 1, health->_collider.get());
    ASSERT_NE(model->sharedMaterial(), original);
    EXPECT_EQ(model->sharedMaterial()->shader(), engine::Shader::Find("Mobile/Particles/Additive"));
    engine.Step(kDt);  // 0.02 s
    EXPECT_NE(model->sharedMaterial(), original);
    engine.Step(kDt);  // 0.04 s: past 0.033
    // Compares pointers: the renderer gets its former material object back, not an equal copy.
    EXPECT_EQ(model->sharedMaterial(), original);
}

TEST_F(EnemyHealthTest, FreezeHoldsTheAnimationUntilFreezeTimeAfterTheLastHit) {
    engine::AudioLog::Recording recording;  // the sounds played are checked
    abilities->stats.freezeTime = 0.2f;
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 30}, 0, Sturdy(EnemyType::Soldier, 1000));
    auto* animator = health->GetComponent<engine::Animator>();
    Hit(health, 1, health->_collider.get());
    EXPECT_TRUE(health->freezed);
    EXPECT_FLOAT_EQ(animator->speed(), 0);
    ASSERT_TRUE(health->freezeVfx);
    EXPECT_TRUE(health->freezeVfx->activeSelf());
    EXPECT_EQ(engine::AudioLog::Count("Electroshock"), 1);
    engine.StepFrames(5, kDt);  // 0.1 s: hit again
    Hit(health, 1, health->_collider.get());
    // 13 steps after the first hit are past the 0.2 s of freezeTime, so a timer counting from that
    // hit would have ended. The enemy is still frozen because the second hit started the time
    // again.
    engine.StepFrames(8, kDt);  // 0.26 s after the first, 0.16 s after the last
    EXPECT_TRUE(health->freezed);
    EXPECT_FLOAT_EQ(animator->speed(), 0);
    engine.StepFrames(3, kDt);  // 0.22 s after the last
    EXPECT_FALSE(health->freezed);
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    EXPECT_FALSE(health->freezeVfx->activeSelf());

    // A dying enemy does not freeze; the kill clears a freeze.
    Hit(health, 1, health->_collider.get());
    ASSERT_TRUE(health->freezed);
    // The freeze holds the animator at speed 0, so without this reset the death animation would
    // stand still.
    health->Kill();
    EXPECT_FALSE(health->freezed);
    EXPECT_FLOAT_EQ(animator->speed(), 1);
}

TEST_F(EnemyHealthTest, ASoldierTurnsToSilhouetteAfterTwoSecondsWhileATankKeepsItsOutline) {
    CEnemyHealth* soldier = SpawnAt(EnemyType::Soldier, {0, 0, 30});
    CEnemyHealth* tank = SpawnAt(EnemyType::Tank, {6, 0, 30}, 1);
    auto* soldierOutline = soldier->GetComponent<engine::Outline>();
    auto* tankOutline = tank->GetComponent<engine::Outline>();
    EXPECT_TRUE(soldierOutline->enabled());
    EXPECT_EQ(soldierOutline->outlineMode(), engine::Outline::Mode::OutlineAll);
    EXPECT_EQ(soldierOutline->outlineColor(), game->outlineColor);
    engine.StepFrames(98, kDt);  // 1.96 s
    EXPECT_EQ(soldierOutline->outlineMode(), engine::Outline::Mode::OutlineAll);
    // ShowingOutline is false although an outline is drawn: it reports the silhouette phase, not
    // whether the component is enabled.
    EXPECT_FALSE(soldier->ShowingOutline());
    engine.StepFrames(3, kDt);  // 2.02 s
    EXPECT_EQ(soldierOutline->outlineMode(), engine::Outline::Mode::SilhouetteOnly);
    EXPECT_EQ(soldierOutline->outlineColor(), game->silhouetteColor);
    EXPECT_TRUE(soldier->ShowingOutline());
    EXPECT_EQ(tankOutline->outlineMode(), engine::Outline::Mode::OutlineAll);
    EXPECT_TRUE(tankOutline->enabled());
    EXPECT_FALSE(tank->ShowingOutline());

    soldier->ToggleOutline(false);
    EXPECT_FALSE(soldierOutline->enabled());
    tank->ToggleOutline(false);  // not in its silhouette phase: unchanged
    EXPECT_TRUE(tankOutline->enabled());
    // ToggleOutline has already disabled the component; the kill has to leave it off and end the
    // silhouette phase as well.
    soldier->Kill();
    EXPECT_FALSE(soldierOutline->enabled());
    EXPECT_FALSE(soldier->ShowingOutline());
}

TEST_F(EnemyHealthTest, TheLifeBarLeavesHalfASecondAfterDeath) {
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 30});
    // Held separately, because the enemy's own reference is emptied when the bar goes back.
    drennvale::UILifeBar* bar = health->lifebar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->enemy.get(), health);
    EXPECT_EQ(lifeBars->unassignedItems.size(), static_cast<size_t>(kLifeBars - 1));
    health->Kill();
    engine.StepFrames(24, kDt);  // 0.48 s
    EXPECT_EQ(health->lifebar.get(), bar);
    engine.StepFrames(2, kDt);  // 0.52 s
    // Past the half second three things change together: the enemy lets go of the bar, the bar is
    // hidden, and it is listed as unassigned again, which brings the pool back to kLifeBars.
    EXPECT_FALSE(health->lifebar);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(lifeBars->unassignedItems.size(), static_cast<size_t>(kLifeBars));
}

TEST_F(EnemyHealthTest, TheRunsDamageAbilitiesRaiseEveryHitAndMostAtLowHealth) {
    abilities->stats.attackDamage = 0.5f;
    // This bonus grows as the player's health falls below 70 %. At 35 % half of that way is done,
    // so half of 0.5 applies, and 40 × 1.75 gives 70.
    abilities->stats.attackDamageLowHP = 0.5f;
    drennvale::CPlayerHealth* playerHealth = game->player.get();
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 30}, 0, Sturdy(EnemyType::Soldier, 1000));
    Hit(health, 40, health->_collider.get());
    EXPECT_FLOAT_EQ(health->totalHealth - health->health, 60);  // 40 × 1.5 at full health
    // Multiplies before dividing, since 35 / 100 in whole numbers would be 0.
    playerHealth->SetHp(playerHealth->maxHp() * 35 / 100);      // half way down from 70 %
    const float before = health->health;
    Hit(health, 40, health->_collider.get());
    EXPECT_FLOAT_EQ(before - health->health, 70);  // 40 × (1.5 + 0.25)
}

TEST_F(EnemyHealthTest, LifeBarsRunOutWithAnErrorAndComeBackOnce) {
    engine::LogCapture capture;
    std::vector<CEnemyHealth*> spawned;
    // The loop runs to kLifeBars inclusive and so makes one enemy more than there are bars. That
    // last enemy still spawns, but without a bar.
    for (int i = 0; i <= kLifeBars; ++i) spawned.push_back(SpawnAt(EnemyType::Soldier, {4.0f * i, 0, 30}));
    EXPECT_TRUE(spawned.back()->lifebar == nullptr);
    EXPECT_TRUE(capture.ContainsError("no unassigned lifeabars! please add more."));
    drennvale::UILifeBar* bar = spawned.front()->lifebar.get();
    spawned.front()->DetachLifeBar();
    // Hands the same bar back a second time. It must be listed once, or two enemies could later be
    // given the same bar.
    lifeBars->DetachLifeBar(bar);
    EXPECT_EQ(std::count(lifeBars->unassignedItems.begin(), lifeBars->unassignedItems.end(), engine::Ref(bar)), 1);
}

TEST_F(EnemyHealthTest, SetColliderHidesTheBarWithTheColliderAndIsIgnoredOnceDead) {
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 30});
    health->SetCollider(false);
    EXPECT_FALSE(health->_collider->enabled());
    EXPECT_FALSE(health->lifebar);
    health->SetCollider(true);
    EXPECT_TRUE(health->_collider->enabled());
    EXPECT_TRUE(health->lifebar);
    health->Kill();
    // Before the kill this call brought back both collider and bar; after it, the collider must
    // stay off or the dead enemy could be struck again.
    health->SetCollider(true);
    EXPECT_FALSE(health->_collider->enabled());
}

TEST_F(EnemyHealthTest, AnEnemyIsWorthItsShareOfTheRunsLastLevelWithTheExperienceAbility) {
    auto tuning = std::make_shared<drennvale::GameData>(*game->data);
    tuning->XPLevels = {10, 50, 100};
    // The levels must be in place before SetupXpDrop, which works out the share per enemy.
    game->data = tuning;
    game->SetupXpDrop(20);
    EXPECT_FLOAT_EQ(game->XpPerEnemy(), 5.5f);
    // Set after the set-up and still effective, so the ability is applied when the value is asked
    // for: 5.5 × 1.5 = 8.25.
    abilities->stats.xp = 0.5f;
    EXPECT_FLOAT_EQ(game->XpPerEnemy(), 8.25f);
}

TEST_F(EnemyHealthTest, APlayerMissileThatHitsAnEnemyAlsoCatchesItInItsBlast) {
    CEnemyHealth* health = SpawnAt(EnemyType::Soldier, {0, 0, 20}, 0, Sturdy(EnemyType::Soldier, 1000));
    const Vector3 body = health->transform()->position() + Vector3(0, 0.8f, 0);
    // The muzzle lies 6 in front of the body at the same height, so the missile flies level along
    // z.
    const Vector3 from = body + Vector3(0, 0, -6);
    auto* ballistics = drennvale::BallisticManager::Instance();
    drennvale::PoolItem* item =
        ballistics->OnShowPoolItem(BulletType::PlayerMissile, from, engine::Quaternion::LookRotation(body - from));
    ASSERT_NE(item, nullptr);
    // Read before the flight, while the item is still in use; afterwards it has been switched off.
    const float damage = static_cast<float>(item->GetComponent<drennvale::Bullet>()->GetDamage());
    // At most 100 steps, 2 s of flight. The assertion after the loop separates a missile that
    // never ended from one that did the wrong damage.
    for (int i = 0; i < 100 && item->gameObject()->activeSelf(); ++i) engine.Step(kDt);
    ASSERT_FALSE(item->gameObject()->activeSelf());
    // Once as the direct hit, once more as one of the enemies in the blast.
    EXPECT_FLOAT_EQ(health->totalHealth - health->health, 2 * damage);
}

}  // namespace
}  // namespace content
