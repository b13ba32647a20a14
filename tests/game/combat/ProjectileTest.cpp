/*
 * Fires projectiles through the ballistic manager's pools and checks where they end, whom they
 * hurt, what their blasts set off and which hints follow. A test usually places a player, builds
 * the pools it needs, steps the engine once, then fires and steps on until the outcome is due.
 * Shots are handed out by the manager as pooled items that are switched off rather than destroyed,
 * so a test can still read where a spent projectile stopped. Pools must be filled and typed before
 * they wake, and the manager has to wake again afterwards to know them.
 */
#include "game/combat/Bullet.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/BulletPool.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/effects/VfxPool.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CHazardDamage.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/ExplosiveBarrelScript.h"
#include "game/stage/Game.h"
#include "game/stage/TargetScript.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace drennvale {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Fifty frames make one second; the frame counts below are chosen from this.
constexpr float kDt = 0.02f;

// Scene with a game, the fire button, the popups and a manager that starts without pools. Players,
// pools and cover are added by the tests, since their position and kind are what is being tested.
class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerProfile::Reset();
        // Restarts the shared random source so that draws do not depend on which tests ran before;
        // TearDown does the same for those that follow.
        engine::Random::Reset();
        game = GameObject::Create("Game")->AddComponent<Game>();
        game->data = std::make_shared<GameData>();
        fire = GameObject::Create("Fire")->AddComponent<GUIFireBtn>();
        popups = GameObject::Create("Popups")->AddComponent<UIPopupManagerGame>();
        manager = GameObject::Create("Ballistics")->AddComponent<BallisticManager>();
    }
    void TearDown() override { engine::Random::Reset(); }

    // A player at `position` (the controller runs to the origin target and holds it, so keep it there).
    CPlayerHealth* MakePlayer(const Vector3& position, bool withCollider = true) {
        GameObject* go = GameObject::Create("Player");
        go->transform()->SetPosition(position);
        go->SetTag(std::string(Const::TAG_PLAYER));
        go->SetLayer(Const::LAYER_PLAYER);
        // Tests that need the player only as an aim point, or out of the way, leave the collider
        // out so that no shot can strike it.
        if (withCollider) {
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.35f);
            // Height 1.8 centred at 0.9 spans from the feet to 1.8 above them, so shots fired at
            // height 1 meet the body.
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0, 0.9f, 0});
        }
        auto* health = go->AddComponent<CPlayerHealth>();
        controller = go->AddComponent<CPlayerController>();
        controller->targetPosition = position;
        // Links the player to the game object, through which other code can reach it; without this
        // the scene has a player that the game does not know.
        game->player = health;
        return health;
    }

    // A pool of `count` projectiles of one kind under the manager (woken again to register it).
    BulletPool* MakePool(BulletType type, int count, int damage = 100, EnemyType shooter = EnemyType::Soldier) {
        GameObject* poolObject = GameObject::Create("Pool", manager->transform());
        // Kept inactive while it is filled, so the pool does not wake before its items, their
        // damage and its type are in place.
        poolObject->SetActive(false);
        for (int i = 0; i < count; ++i) {
            GameObject* item = GameObject::Create("Projectile", poolObject->transform());
            item->AddComponent<PoolItem>();
            auto* bullet = item->AddComponent<Bullet>();
            bullet->bType = type;
            // Enemy kinds carry their damage and shooter in a separate component. The player's own
            // kinds go without it, and the last test in this group shows that a missing one is
            // reported for an enemy kind.
            if (type != BulletType::PlayerBullet && type != BulletType::PlayerMissile) {
                auto* hazard = item->AddComponent<CHazardDamage>();
                hazard->_hazardDamage = damage;
                hazard->enemyType = shooter;
            }
        }
        auto* pool = poolObject->AddComponent<BulletPool>();
        pool->type = type;
        poolObject->SetActive(true);
        manager->Awake();
        return pool;
    }

    // Goes through the manager as a shooter would and turns the direction into a rotation. Returns
    // null when no pool of that kind is registered, so a test that forgot MakePool gets no
    // projectile.
    Bullet* Fire(BulletType type, const Vector3& from, const Vector3& direction) {
        PoolItem* item = manager->OnShowPoolItem(type, from, Quaternion::LookRotation(direction));
        return item ? item->GetComponent<Bullet>() : nullptr;
    }

    // A wall 4 wide, 2 high and 0.5 thick around the given centre. At (0, 1, 5) it stands on the
    // floor and covers z from 4.75 to 5.25.
    static GameObject* Cover(const Vector3& center) {
        GameObject* box = GameObject::Create("Cover");
        box->SetLayer(Const::LAYER_COVER);
        box->transform()->SetPosition(center);
        box->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.5f});
        return box;
    }

    // Constructed before SetUp so that objects can be created in it. The pointers below are plain
    // references into the scene; controller stays null until MakePlayer runs.
    engine::Engine engine;
    Game* game = nullptr;
    GUIFireBtn* fire = nullptr;
    UIPopupManagerGame* popups = nullptr;
    BallisticManager* manager = nullptr;
    CPlayerController* controller = nullptr;
};

// The flight time follows from the distance to the player: 12 units at speed 6 give 2 s.
TEST_F(ProjectileTest, GrenadeLandsAtTheAimPointAfterItsFlightTime) {
    game->data->grenadeSpeed = 6;
    MakePlayer({0, 0, 12}, /*withCollider=*/false);
    MakePool(BulletType::Grenade, 2);
    engine.Step(kDt);
    Bullet* grenade = Fire(BulletType::Grenade, {0, 0, 0}, Vector3::forward);
    ASSERT_NE(grenade, nullptr);
    EXPECT_FLOAT_EQ(grenade->ttl, 2.0f);
    // 97 frames are 1.94 s, still in the air; four more make 2.02 s, when it must be gone.
    engine.StepFrames(97, kDt);
    EXPECT_TRUE(grenade->gameObject()->activeSelf());
    engine.StepFrames(4, kDt);
    ASSERT_FALSE(grenade->gameObject()->activeSelf());
    const Vector3 landed = grenade->transform()->position();
    EXPECT_NEAR(landed.x, 0.0f, 1e-3f);
    // The player stands at height 0, so the aim point lies 0.8 above the feet rather than on the
    // floor.
    EXPECT_NEAR(landed.y, 0.8f, 1e-3f);
    EXPECT_NEAR(landed.z, 12.0f, 1e-3f);
}

TEST_F(ProjectileTest, MissilePassesCoverButBulletStopsThere) {
    CPlayerHealth* player = MakePlayer({0, 0, 10});
    Cover({0, 1, 5});
    MakePool(BulletType::Missile, 1, 100);
    MakePool(BulletType::Bullet, 1, 100);
    engine.Step(kDt);
    // Fire is not pressed, so the player is in cover. The second half relies on it: the missile
    // has to hurt a covering player.
    ASSERT_EQ(controller->state(), CPlayerController::PlayerState::Covering);
    const int start = player->hp();

    Bullet* bullet = Fire(BulletType::Bullet, {0, 1, 0}, Vector3::forward);
    engine.StepFrames(100, kDt);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
    // The unchanged hit points alone would not prove that the wall stopped the bullet, because a
    // covering player is not hurt by bullets anyway. Ending before z = 5 does.
    EXPECT_LT(bullet->transform()->position().z, 5.0f);
    EXPECT_EQ(player->hp(), start);

    Bullet* missile = Fire(BulletType::Missile, {0, 1, 0}, Vector3::forward);
    // Six seconds, ample time for the missile to cover the ten units or to run out.
    engine.StepFrames(300, kDt);
    EXPECT_FALSE(missile->gameObject()->activeSelf());
    EXPECT_EQ(player->hp(), start - 100);
    // One hit after two shots: the stopped bullet is not counted.
    EXPECT_EQ(game->hitsCount, 1);
}

// The same shot is fired twice from the same place, and only the player's state differs between
// the two.
TEST_F(ProjectileTest, BulletHurtsAnAimingPlayerButNotACoveringOne) {
    CPlayerHealth* player = MakePlayer({0, 0, 6});
    MakePool(BulletType::Bullet, 2, 40);
    engine.Step(kDt);
    const int start = player->hp();
    Fire(BulletType::Bullet, {0, 1, 0}, Vector3::forward);
    engine.StepFrames(60, kDt);
    EXPECT_EQ(player->hp(), start);

    fire->pressed = true;
    // The controller reads the button during a frame, so the state changes only after this step.
    engine.Step(kDt);
    ASSERT_EQ(controller->state(), CPlayerController::PlayerState::Aiming);
    Fire(BulletType::Bullet, {0, 1, 0}, Vector3::forward);
    engine.StepFrames(60, kDt);
    EXPECT_EQ(player->hp(), start - 40);
}

// The blast goes off at the origin with radius 3, and the objects around it lie inside, exactly on
// or well outside that distance.
TEST_F(ProjectileTest, PlayerMissileBlastSetsOffWhatIsInItsRadius) {
    MakePlayer({0, 0, -30}, false);
    game->data->explosionRadius = 3;
    MakePool(BulletType::Missile, 3);
    MakePool(BulletType::PlayerMissile, 2);
    auto* barrels = GameObject::Create("Barrels")->AddComponent<BarrelsPool>();
    auto* targets = GameObject::Create("Targets")->AddComponent<TargetsPool>();
    std::vector<ExplosiveBarrelScript*> barrel;
    // Distances from the blast are 1, 2, 2 and 3, so the last one tests the boundary itself.
    for (const Vector3& at : {Vector3(1, 0, 0), Vector3(0, 0, 2), Vector3(-2, 0, 0), Vector3(0, 0, 3)}) {
        GameObject* go = GameObject::Create("Barrel");
        go->transform()->SetPosition(at);
        // Entered in the active list by hand, as no barrel was spawned from the pool; the blast
        // looks for its victims among active entries.
        barrels->activeBarrels.emplace_back(go->AddComponent<PoolItem>());
        barrel.push_back(go->AddComponent<ExplosiveBarrelScript>());
    }
    GameObject* targetObject = GameObject::Create("Target");
    targets->activeTargets.emplace_back(targetObject->AddComponent<PoolItem>());
    // The script sits on a child while the list holds the parent, so the blast must find the
    // script below the pooled object.
    GameObject* targetBody = GameObject::Create("Body", targetObject->transform());
    targetBody->transform()->SetLocalPosition({0, 0, -1});
    auto* target = targetBody->AddComponent<TargetScript>();
    engine.Step(kDt);

    // Both near missiles are about 1.73 from the blast. The third, at (0, 1, 9), is about 9.06
    // away and must survive.
    Bullet* missileA = Fire(BulletType::Missile, {1, 1, 1}, Vector3::back);
    Bullet* missileB = Fire(BulletType::Missile, {-1, 1, 1}, Vector3::back);
    Bullet* farMissile = Fire(BulletType::Missile, {0, 1, 9}, Vector3::back);
    // About 1.41 away, well inside the radius, so only its being the player's own kind can spare
    // it.
    Bullet* otherPlayerMissile = Fire(BulletType::PlayerMissile, {0, 1, -1}, Vector3::forward);
    Bullet* blast = Fire(BulletType::PlayerMissile, {0, 0, 0}, Vector3::forward);
    // Called directly, without a frame in between, so the projectiles are still exactly where they
    // were fired.
    blast->OnExplode({});

    EXPECT_FALSE(blast->gameObject()->activeSelf());
    EXPECT_TRUE(barrel[0]->exploding);
    EXPECT_TRUE(barrel[1]->exploding);
    EXPECT_TRUE(barrel[2]->exploding);
    EXPECT_FALSE(barrel[3]->exploding);  // exactly on the radius: not closer than it
    // The blast only marks a missile; it is switched off on the next frame, as the checks after
    // the step show.
    EXPECT_TRUE(missileA->explode);
    EXPECT_TRUE(missileB->explode);
    EXPECT_FALSE(farMissile->explode);
    EXPECT_FALSE(otherPlayerMissile->explode);
    EXPECT_TRUE(target->isHit);

    engine.Step(kDt);
    EXPECT_FALSE(missileA->gameObject()->activeSelf());
    EXPECT_FALSE(missileB->gameObject()->activeSelf());
    EXPECT_TRUE(otherPlayerMissile->gameObject()->activeSelf());
    // Fifteen frames are 0.3 s, longer than the longest barrel delay.
    engine.StepFrames(15, kDt);  // the barrels' own delays are at most 0.25 s
    EXPECT_FALSE(barrel[0]->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, HomingStopsTurningOnceItsSteeringRunsOut) {
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->SetPosition({0, 0, 50});
    MakePool(BulletType::PlayerMissile, 1);
    engine.Step(kDt);
    // Fired to the right while the mark lies ahead, so homing has a large angle to work on.
    Bullet* missile = Fire(BulletType::PlayerMissile, {0, 0, 0}, Vector3::right);
    missile->SetTargetPos(mark->transform(), 0);
    // The test runs for 230 frames, or 4.6 s. A long life keeps the missile from expiring first
    // and going back to its pool.
    missile->timeToLive = 100;
    missile->ttl = 100;
    engine.StepFrames(10, kDt);
    const Vector3 early = missile->transform()->forward();
    // With the first ten frames this makes 4.2 s of flight.
    engine.StepFrames(200, kDt);  // past 4 s: the rate is spent
    const Vector3 late = missile->transform()->forward();
    // Proves that it did steer earlier; otherwise the final check would also pass for a missile
    // that cannot turn at all.
    EXPECT_GT(Vector3::Angle(early, late), 1.0f);
    mark->transform()->SetPosition({-50, 0, -50});  // moved behind: no more turning
    engine.StepFrames(20, kDt);
    EXPECT_LT(Vector3::Angle(late, missile->transform()->forward()), 1e-3f);
}

// A projectile kind, its shooter and the hints expected from the player's first hit, in the order
// they are requested.
struct HintCase {
    BulletType kind;
    EnemyType shooter;
    std::vector<NPCDialogType> hints;
};

class FirstHitHintTest : public ProjectileTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FirstHitHintTest, FollowsTheShooterAndTheKind) {
    const HintCase& c = GetParam();
    MakePlayer({0, 0, 0});
    fire->pressed = true;  // aiming: straight bullets hurt too
    MakePool(c.kind, 1, 10, c.shooter);
    engine.StepFrames(2, kDt);
    // Starts four units from the player, at chest height and aimed straight at the body.
    Fire(c.kind, {0, 1, -4}, Vector3::forward);
    engine.StepFrames(150, kDt);
    // Compares the whole list, so an extra, repeated or swapped hint fails as well as a missing
    // one.
    EXPECT_EQ(popups->requestedHints(), c.hints) << ToString(c.kind) << " by " << ToString(c.shooter);
}

// A shooter's own hint is asked for first and the projectile's after it, which is why the tank row
// has two entries. A plain soldier's bullet asks for none.
INSTANTIATE_TEST_SUITE_P(
    Shooters, FirstHitHintTest,
    ::testing::Values(
        HintCase{BulletType::Bullet, EnemyType::Sniper, {NPCDialogType::FirstHitSniper}},
        HintCase{BulletType::Bullet, EnemyType::Soldier, {}},
        HintCase{BulletType::Missile, EnemyType::Rocketeer, {NPCDialogType::FirstHitRocket}},
        HintCase{BulletType::Grenade, EnemyType::Grenader, {NPCDialogType::FirstHitGrenade}},
        // Without a loaded profile the shooter's hint answers false: the kind's is asked too.
        HintCase{BulletType::Missile, EnemyType::Tank, {NPCDialogType::FirstHitTank, NPCDialogType::FirstHitRocket}},
        HintCase{BulletType::CannonShell, EnemyType::ArmoredCar, {NPCDialogType::FirstHitArmored}}));

// The same explosion effect is expected for each of these kinds; only the height of the impact
// varies.
struct BlastHeightCase {
    BulletType kind;
    float y;         // where it ends
    float shownAtY;  // where its explosion shows
};

class BlastHeightTest : public ProjectileTest, public ::testing::WithParamInterface<BlastHeightCase> {};

TEST_P(BlastHeightTest, AnExplosionBelowTheFloorShowsRaisedToItsMinimumHeight) {
    const BlastHeightCase& c = GetParam();
    MakePlayer({0, 0, 30}, false);
    MakePool(c.kind, 1);
    // One explosion effect, built inactive and switched on so the manager finds its pool as it wakes.
    GameObject* effects = GameObject::Create("Vfx");
    // Stays off until the pool and the manager both exist. Woken earlier, the manager would find
    // no effect to show.
    effects->SetActive(false);
    GameObject* poolObject = GameObject::Create("GenericExplosion", effects->transform());
    auto* explosion = GameObject::Create("Boom", poolObject->transform())->AddComponent<PoolItem>();
    poolObject->AddComponent<VfxPool>()->type = VfxType::GenericExplosion;
    effects->AddComponent<VfxManager>();
    effects->SetActive(true);
    engine.Step(kDt);
    // The effect must be hidden beforehand, or its being active later would not show that the
    // blast switched it on.
    ASSERT_FALSE(explosion->Active());

    // Distinct x and z values reveal a correction that moves more than the height.
    Bullet* projectile = Fire(c.kind, {2, c.y, 5}, Vector3::forward);
    ASSERT_NE(projectile, nullptr);
    projectile->OnExplode({});

    ASSERT_TRUE(explosion->Active()) << ToString(c.kind);
    const Vector3 at = explosion->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, c.shownAtY) << ToString(c.kind);
    EXPECT_FLOAT_EQ(at.z, 5.0f);
}

// Heights below 0.05 are lifted to it, whether just under (0.01) or far below (-2.0). The last
// row, at 1.5, shows that higher explosions stay where they are.
INSTANTIATE_TEST_SUITE_P(Kinds, BlastHeightTest,
                         ::testing::Values(BlastHeightCase{BulletType::Missile, -0.4f, 0.05f},
                                           BlastHeightCase{BulletType::Grenade, 0.01f, 0.05f},
                                           BlastHeightCase{BulletType::CannonShell, -2.0f, 0.05f},
                                           BlastHeightCase{BulletType::PlayerMissile, -0.4f, 0.05f},
                                           BlastHeightCase{BulletType::Missile, 1.5f, 1.5f}));

TEST_F(ProjectileTest, RingPoolHandsOutTheOldestNextAndUnknownKindsGetNothing) {
    BulletPool* pool = MakePool(BulletType::Bullet, 3);
    engine.Step(kDt);
    std::vector<PoolItem*> items;
    // Four requests to a pool of three: the fourth takes back the first item although it is still
    // in flight.
    for (int i = 0; i < 4; ++i) items.push_back(manager->OnShowPoolItem(BulletType::Bullet, {0, 0, float(i)}, {}));
    EXPECT_NE(items[0], items[1]);
    EXPECT_NE(items[1], items[2]);
    EXPECT_EQ(items[3], items[0]);
    // The index of the next item to hand out: after four requests to three items, 4 mod 3 = 1.
    EXPECT_EQ(pool->currentId(), 1);
    EXPECT_EQ(manager->OnShowPoolItem(BulletType::CannonShell, {}, {}), nullptr);
    manager->HideAll();
    for (PoolItem* item : items) EXPECT_FALSE(item->Active());
}

// Built by hand because MakePool would add the damage component that has to be absent here.
TEST_F(ProjectileTest, EnemyProjectileWithoutItsDamageIsReportedWhenItsPoolLoads) {
    // Has to start before the pool is switched on, since the error is logged at that moment.
    engine::LogCapture capture;
    GameObject* poolObject = GameObject::Create("Pool", manager->transform());
    poolObject->SetActive(false);
    GameObject* item = GameObject::Create("Shell", poolObject->transform());
    item->AddComponent<PoolItem>();
    item->AddComponent<Bullet>()->bType = BulletType::CannonShell;
    poolObject->AddComponent<BulletPool>()->type = BulletType::CannonShell;
    poolObject->SetActive(true);
    // The message names both item and pool, so the faulty prefab can be found from the log alone.
    EXPECT_TRUE(capture.ContainsError("BulletPool: enemy projectile 'Shell' of pool 'Pool' has no CHazardDamage"));
}

}  // namespace
}  // namespace drennvale
