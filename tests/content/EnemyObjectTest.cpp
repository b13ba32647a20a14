/*
 * Checks enemies as assembled objects: the parts of each template, the route a controller walks,
 * how weapon components pair with the entries of a definition, and what a cinematic, pooled,
 * suicidal or undefined enemy does. Most cases spawn through the fixture and then call the
 * controller directly, so that SetNextState(false) advances the route and SetNextShootTime draws
 * the next weapon and delay without waiting for frames. Definitions that a case alters are copied
 * first, since the asset manager hands out shared ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyController.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/IEnemyShooting.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {
namespace {

using drennvale::BulletType;
using drennvale::CEnemyController;
using drennvale::CEnemyHealth;
using drennvale::EnemyData;
using drennvale::EnemyType;
using drennvale::IEnemyShooting;
using engine::Vector3;

class EnemyObjectTest : public EnemyStageTest {
protected:
    // A route with the indices 0 to 2, which makes 3 the first goTo outside it.
    static drennvale::StageEnemyData ThreePoints() { return Route({{0, 0, 30}, {4, 0, 30}, {8, 0, 30}}); }
};

TEST_F(EnemyObjectTest, EveryShippedKindBuildsWithItsPartsOnTheEnemyLayer) {
    for (EnemyType type : EnemyTemplateKinds()) {
        SCOPED_TRACE(drennvale::ToString(type));
        // Built straight from the template without a stage entry, so the checks see the object as
        // it comes.
        engine::GameObject* go =
            engine::Instantiate(EnemyTemplatePath(type), Vector3(0, 0, 40), engine::Quaternion::identity);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<drennvale::CEnemy>()->eType, type);
        auto* health = go->GetComponent<CEnemyHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(health->lifebarPivot);
        // Each collider must also find this enemy's health among its parents; otherwise a hit on
        // that part would have no owner.
        for (engine::Collider* collider : go->GetComponentsInChildren<engine::Collider>(true)) {
            // A melee blade is a trigger of the melee layer: shots pass through it.
            const int layer = collider->isTrigger() ? drennvale::Const::LAYER_MELEE : drennvale::Const::LAYER_ENEMY;
            EXPECT_EQ(collider->gameObject()->layer(), layer) << collider->name();
            EXPECT_EQ(collider->GetComponentInParent<CEnemyHealth>(), health);
        }
        for (IEnemyShooting* weapon : go->GetComponents<IEnemyShooting>()) {
            auto* gun = dynamic_cast<drennvale::CEnemyShooting*>(weapon);
            if (!gun) continue;  // flamethrowers and melee weapons have no muzzles
            EXPECT_FALSE(gun->bulletOrigins.empty());
            EXPECT_TRUE(gun->tellOrigin);
        }
        // The kinds are all created at the same spot, so each one is switched off before the next
        // appears.
        go->SetActive(false);
    }
}

TEST_F(EnemyObjectTest, RoutesVisitTheirPointsWithRepeatsLoopsAndIgnoredJumps) {
    struct Case {
        const char* name;
        int point;  // the point that jumps back
        // Counts the extra rounds: 2 gives three passes over the route in total, and -1 has no
        // end.
        int repeatCount;
        int goTo;
        std::vector<int> visits;  // indices after each advance; -1 is past the end
    };
    // In the first case point 2 jumps back to 0 twice, which gives nine visits, and the tenth
    // entry is the end. In the last two the jump target is -1 or 3, so the route simply runs on
    // from point 1 to point 2.
    const Case cases[] = {
        {"repeat 2 from the last point", 2, 2, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, -1}},
        {"-1 loops for ever", 1, -1, 0, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {"goTo -1 is ignored", 1, 3, -1, {0, 1, 2, -1}},
        {"goTo past the route is ignored", 1, 3, 3, {0, 1, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drennvale::StageEnemyData entry = ThreePoints();
        entry.wayPoints[static_cast<size_t>(c.point)].repeatCount = c.repeatCount;
        entry.wayPoints[static_cast<size_t>(c.point)].goTo = c.goTo;
        CEnemyHealth* health = Spawn(EnemyType::Soldier, entry);
        auto* controller = health->GetComponent<CEnemyController>();
        // Starts with the point held before any advance, which is why every expected list begins
        // with 0.
        std::vector<int> visits{controller->currentPoint};
        // The expected length bounds the loop, since the endless route would otherwise never leave
        // it.
        while (visits.size() < c.visits.size()) {
            controller->SetNextState(false);
            // The end needs its own mark: currentPoint stays at 2 after the last advance, so the
            // index alone cannot tell a visit from the end.
            visits.push_back(controller->routeEnded ? -1 : controller->currentPoint);
        }
        if (c.visits.back() == -1) {
            EXPECT_EQ(controller->currentPoint, 2);  // it stays at the last point
        }
        EXPECT_EQ(visits, c.visits);
        // The route is the enemy's own copy: the entry keeps its counts.
        EXPECT_EQ(entry.wayPoints[static_cast<size_t>(c.point)].repeatCount, c.repeatCount);
        health->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyObjectTest, WeaponsPairWithEntriesAndSurplusStaysUnpaired) {
    // Two guns, one entry: the second gun keeps no definition.
    CEnemyHealth* soldier = SpawnAt(EnemyType::Soldier, {0, 0, 30});
    auto* controller = soldier->GetComponent<CEnemyController>();
    // weapons on the controller are the gun components, not the definition's entries, so there are
    // two even though the definition has one.
    ASSERT_EQ(controller->weapons.size(), 2u);
    EXPECT_EQ(controller->weapons[0]->WeaponData().bulletType, BulletType::Bullet);
    EXPECT_EQ(controller->weapons[1]->WeaponData().bulletType, BulletType::None);
    // Selection is a random draw, so it is repeated; the gun without an entry must not come up in
    // any of the 50.
    for (int i = 0; i < 50; ++i) {
        controller->SetNextShootTime();
        EXPECT_EQ(controller->selectedWeaponIndex, 0);
        EXPECT_NE(controller->SelectedWeaponData(), nullptr);
    }

    // The elite override fills both guns.
    auto elite = drennvale::AssetManager::Instance()->GetEnemyData(0, "SoldierElite");
    ASSERT_NE(elite, nullptr);
    CEnemyHealth* eliteSoldier = Spawn(EnemyType::Soldier, Route({{4, 0, 30}}), 0, elite);
    auto* eliteController = eliteSoldier->GetComponent<CEnemyController>();
    EXPECT_EQ(eliteController->weapons[1]->WeaponData().bulletType, BulletType::Grenade);

    // One gun, three entries: an index past the guns picks an entry but no weapon component.
    auto armed =
        std::make_shared<EnemyData>(*drennvale::AssetManager::Instance()->GetEnemyData(0, EnemyType::Rocketeer));
    EnemyData::WeaponData extra;
    extra.bulletType = BulletType::Grenade;
    // A heavy weight makes the two added entries win nearly every draw, so 20 draws are enough to
    // see one.
    extra.weight = 1000;
    armed->weapons.push_back(extra);
    armed->weapons.push_back(extra);
    CEnemyHealth* rocketeer = Spawn(EnemyType::Rocketeer, Route({{8, 0, 30}}), 0, armed);
    auto* rocketController = rocketeer->GetComponent<CEnemyController>();
    ASSERT_EQ(rocketController->weapons.size(), 1u);
    EXPECT_EQ(rocketController->weapons[0]->WeaponData().bulletType, BulletType::Missile);
    bool sawSurplusEntry = false;
    for (int i = 0; i < 20; ++i) {
        rocketController->SetNextShootTime();
        // The index runs over the definition's three entries and not over the single gun.
        ASSERT_LT(rocketController->selectedWeaponIndex, 3);
        if (rocketController->selectedWeaponIndex > 0) {
            sawSurplusEntry = true;
            // Here the entry exists but the component is null, so code that uses a selection has
            // to check SelectedWeapon separately from SelectedWeaponData.
            EXPECT_EQ(rocketController->SelectedWeapon(), nullptr);
            EXPECT_EQ(rocketController->SelectedWeaponData()->bulletType, BulletType::Grenade);
        }
    }
    EXPECT_TRUE(sawSurplusEntry);
}

TEST_F(EnemyObjectTest, ADefinitionWithoutWeaponsIsLoggedAndArmsTheEnemyWithADefaultEntry) {
    engine::LogCapture capture;
    auto unarmed =
        std::make_shared<EnemyData>(*drennvale::AssetManager::Instance()->GetEnemyData(0, EnemyType::Soldier));
    unarmed->weapons.clear();
    CEnemyHealth* soldier = Spawn(EnemyType::Soldier, Route({{0, 0, 30}}), 0, unarmed);
    auto* controller = soldier->GetComponent<CEnemyController>();
    EXPECT_TRUE(capture.ContainsError("has no weapons; using a default one"));
    EXPECT_EQ(controller->selectedWeaponIndex, 0);
    ASSERT_NE(controller->SelectedWeaponData(), nullptr);
    EXPECT_EQ(controller->SelectedWeaponData()->burstCount, EnemyData::WeaponData{}.burstCount);
    // The gun component is still there and selected, but no entry was given to it, so it keeps
    // reporting None.
    EXPECT_EQ(controller->SelectedWeapon()->WeaponData().bulletType, BulletType::None);
}

TEST_F(EnemyObjectTest, TheNextShotDelayLiesInTheDefinitionRangeAndRepeatsForASeed) {
    CEnemyHealth* sniper = SpawnAt(EnemyType::Sniper, {0, 0, 30});
    auto* controller = sniper->GetComponent<CEnemyController>();
    const auto& delay = controller->Definition()->activeShootDelay;
    // An empty range would make the bounds below trivial and the last check impossible.
    ASSERT_LT(delay.x, delay.y);
    std::vector<float> first;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random::InitState(seed);
        controller->SetNextShootTime();
        EXPECT_GE(controller->nextShootTimer, delay.x);
        EXPECT_LE(controller->nextShootTimer, delay.y);
        first.push_back(controller->nextShootTimer);
    }
    // Seed 3 was the third in the list, so its delay is at index 2. The same seed must give the
    // same delay again.
    engine::Random::InitState(3);
    controller->SetNextShootTime();
    EXPECT_FLOAT_EQ(controller->nextShootTimer, first[2]);
    EXPECT_NE(first[0], first[1]);
}

TEST_F(EnemyObjectTest, ACinematicEnemyVanishesAtItsRouteEndWithoutADeath) {
    drennvale::StageEnemyData entry = Route({{0, 0, 30}, {4, 0, 30}});
    entry.isCinematic = true;
    CEnemyHealth* health = Spawn(EnemyType::Soldier, entry);
    auto* controller = health->GetComponent<CEnemyController>();
    // A cinematic enemy is out of the fight from the start: its health component is off, it has no
    // bar and its colliders cannot be hit.
    EXPECT_FALSE(health->enabled());
    EXPECT_FALSE(health->lifebar);
    for (engine::Collider* collider : health->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->enabled());
    const int count = game->EnemyCount;

    controller->SetNextState(false);
    EXPECT_TRUE(health->gameObject()->activeSelf());
    // The first advance moved on to point 1; this one runs past the end, and the enemy disappears
    // in the same call.
    controller->SetNextState(false);
    EXPECT_FALSE(health->gameObject()->activeSelf());
    EXPECT_TRUE(health->dead);
    // Ten steps are 0.2 s, longer than the delay after which a death sends out its drops, so an
    // empty list really means that none were due.
    engine.StepFrames(10, kDt);
    EXPECT_EQ(game->EnemyCount, count);
    EXPECT_EQ(drennvale::GameProgress::kills, 0);
    EXPECT_TRUE(drops->alive.empty());
}

TEST_F(EnemyObjectTest, AnEnemyBackFromItsPoolStartsAfreshFromItsNewEntry) {
    drennvale::StageEnemyData staged = Route({{0, 0, 30}});
    staged.isCinematic = true;
    CEnemyHealth* health = Spawn(EnemyType::Soldier, staged);
    auto* controller = health->GetComponent<CEnemyController>();
    // A one-point route is used up by a single advance, which sends the enemy back inactive with
    // its health component and colliders off.
    controller->SetNextState(false);
    ASSERT_FALSE(health->gameObject()->activeSelf());

    // Taken again, as the pool does it, for an entry that counts.
    const drennvale::StageEnemyData entry = ThreePoints();
    engine::GameObject* go = health->gameObject();
    // Position and activation come first, then Revive, then the new entry. The checks below cover
    // what the cinematic run had turned off or left behind: the dead flag, health component, bar,
    // colliders, route index and cinematic flag.
    go->transform()->SetPosition(entry.wayPoints[0].position);
    go->SetActive(true);
    health->Revive();
    controller->SetEnemyData(entry);
    EXPECT_FALSE(health->dead);
    EXPECT_TRUE(health->enabled());
    EXPECT_TRUE(health->lifebar);
    EXPECT_FLOAT_EQ(health->health, health->totalHealth);
    for (engine::Collider* collider : health->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(controller->currentPoint, 0);
    EXPECT_EQ(controller->currentState, drennvale::EnemyControllerBase::SoldierState::MovingToPoint);
    EXPECT_FALSE(controller->isCinematic);
}

TEST_F(EnemyObjectTest, ASuiciderHitsThePlayerWithItsFirstWeaponWithoutAMeleeEntry) {
    game->EnemyCount = 1;  // the stage's last enemy still lands its blow
    // Two points, the last one closer to the player's side of the stage at z = 1.
    drennvale::StageEnemyData entry = Route({{0, 0, 3}, {0, 0, 1}});
    CEnemyHealth* health = Spawn(EnemyType::Soldier, entry);
    auto* controller = health->GetComponent<CEnemyController>();
    controller->suicider = true;
    drennvale::CPlayerHealth* playerHealth = game->player.get();
    const int before = playerHealth->hp();
    const int damage = controller->Definition()->weapons.at(0).damage;
    // Guards the premise: with a melee entry in front the case would no longer show the fallback
    // to the first weapon.
    ASSERT_NE(controller->Definition()->weapons.at(0).bulletType, BulletType::Melee);

    controller->SetNextState(false);
    // The first advance reaches the second point and this one passes the end, which deals the
    // weapon's damage once and kills the suicider, taking the count from 1 to 0.
    controller->SetNextState(false);
    EXPECT_EQ(playerHealth->hp(), before - damage);
    EXPECT_TRUE(health->dead);
    EXPECT_EQ(game->EnemyCount, 0);
}

TEST_F(EnemyObjectTest, AHitPlaysTheHurtStateUnlessTheEntryDisablesIt) {
    constexpr int kHurt = CEnemyController::kTakeDamageState;
    constexpr int kIdle = CEnemyController::kMovingState;
    CEnemyHealth* hurt = Spawn(EnemyType::Soldier, Route({{0, 0, 30}}), 0, Sturdy(EnemyType::Soldier, 1000));
    drennvale::StageEnemyData stoic = Route({{4, 0, 30}});
    stoic.disableHurtAnimation = true;
    CEnemyHealth* calm = Spawn(EnemyType::Soldier, stoic, 0, Sturdy(EnemyType::Soldier, 1000));
    auto* hurtController = hurt->GetComponent<CEnemyController>();
    auto* calmController = calm->GetComponent<CEnemyController>();
    // Each advance clears a pending hurt: let both reach their point and run out of route first.
    engine.StepFrames(2, kDt);
    EXPECT_TRUE(hurtController->IsPlayingState(kIdle));
    // Both get the same hit of 1, far below their 1000 hit points, so a death cannot hide the
    // difference.
    for (CEnemyHealth* health : {hurt, calm})
        health->HitCallback({health->transform()->position(), Vector3::forward, 1, health->_collider.get(), nullptr});
    // The animator needs a step to enter the state that the hit has asked for.
    engine.Step(kDt);
    EXPECT_TRUE(hurtController->IsPlayingState(kHurt));
    EXPECT_TRUE(calmController->IsPlayingState(kIdle));
}

TEST_F(EnemyObjectTest, AnEnemyWithoutADefinitionIsLoggedAndNotRevived) {
    engine::LogCapture capture;
    engine::GameObject* go =
        engine::Instantiate(EnemyTemplatePath(EnemyType::Soldier), Vector3(0, 0, 30), engine::Quaternion::identity);
    auto* health = go->GetComponent<CEnemyHealth>();
    // No definition has been assigned at this point, so Revive logs an error and leaves the health
    // alone; SetEnemyData then logs its own when it tries to draw a shot.
    health->Revive();
    go->GetComponent<CEnemyController>()->SetEnemyData(Route({{0, 0, 30}}));
    EXPECT_TRUE(capture.ContainsError("has no enemy definition; not revived"));
    EXPECT_TRUE(capture.ContainsError("has no enemy definition; no shot drawn"));
    // The values are those the enemy had before the call: 80 hit points and not dead.
    EXPECT_FLOAT_EQ(health->totalHealth, 80);
    EXPECT_FALSE(health->dead);
}

}  // namespace
}  // namespace content
