/*
 * Spawns armed enemies and calls their gun component directly, checking what leaves the muzzles,
 * when, and with which damage. A test usually copies the gun's weapon data, changes the few values
 * it needs and passes them back through Setup before Shoot. The first volley leaves within the
 * Shoot call itself; later volleys and the end of the attack come from stepping the engine. Line
 * of fire, laser tell, warning glint and turret aiming are checked on the same component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/CHazardDamage.h"
#include "game/enemies/DrawLine.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {
namespace {

using drennvale::Bullet;
using drennvale::BulletType;
using drennvale::CEnemyHealth;
using drennvale::CEnemyShooting;
using drennvale::EnemyData;
using drennvale::EnemyType;
using engine::Vector3;

class EnemyGunTest : public EnemyStageTest {
protected:
    // Gives null when the spawn fails or the enemy has no gun component, so a caller can assert on
    // the result.
    CEnemyShooting* Gun(EnemyType type, const Vector3& at, int chapter = 0) {
        CEnemyHealth* health = SpawnAt(type, at, chapter);
        return health ? health->GetComponent<CEnemyShooting>() : nullptr;
    }

    // Projectiles that left since the last call, by frame time after the first shot.
    struct Tracker {
        // Projectiles are told apart by address. One that has been seen is not counted again, even
        // if the same object were to fly a second time.
        std::set<Bullet*> seen;
        int Count(const std::vector<Bullet*>& flying) {
            int fresh = 0;
            for (Bullet* b : flying)
                if (seen.insert(b).second) ++fresh;
            return fresh;
        }
    };
};

TEST_F(EnemyGunTest, BurstsFireTheirVolleysOnTimeAndFreeTheGunAfterTheWait) {
    struct Case {
        const char* name;
        int burstCount;
        float burstDelay;
        float afterAttackWaitTime;
        std::vector<float> volleys;  // seconds after Shoot, one entry per volley
        float free;                  // Shooting clears
        // Volleys that leave together share one sound: two at once are expected to play it once.
        int sounds;
    };
    const Case cases[] = {
        {"three apart", 3, 0.1f, 0.5f, {0.0f, 0.1f, 0.2f}, 0.8f, 3},
        {"one", 1, 0.1f, 0.5f, {0.0f}, 0.6f, 1},
        {"two at once", 2, 0.0f, 0.3f, {0.0f, 0.0f}, 0.3f, 1},
        {"none", 0, 0.1f, 0.3f, {}, 0.3f, 0},
        // The default 0.15 s between volleys; each wait ends on the next 0.02 s frame.
        {"a negative delay keeps the volleys apart", 2, -1.0f, 0.2f, {0.0f, 0.16f}, 0.52f, 2},
    };
    engine::AudioLog::Recording recording;  // the sounds played are checked
    float x = -30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new gun 8 units further along x, from -22 to 10, so the lanes of
        // successive cases do not coincide.
        CEnemyShooting* gun = Gun(EnemyType::Rocketeer, {x += 8, 0, 40});
        ASSERT_NE(gun, nullptr);
        EnemyData::WeaponData data = gun->WeaponData();
        ASSERT_EQ(data.bulletType, BulletType::Missile);
        data.burstCount = c.burstCount;
        data.burstDelay = c.burstDelay;
        data.afterAttackWaitTime = c.afterAttackWaitTime;
        data.damage = 1;
        gun->Setup(data);
        // Cleared just before the shot, so that only this case's sounds are counted.
        engine::AudioLog::Clear();
        Tracker tracker;
        // Marks missiles still flying from earlier cases as seen; without this call they would be
        // counted as this gun's first volley.
        tracker.Count(InFlight(BulletType::Missile));
        auto* animator = gun->GetComponent<engine::Animator>();
        // Starts from a lowered trigger, so that finding it raised after Shoot can only be the
        // work of this call.
        animator->ResetTrigger("Fire");

        const float start = engine::Time::time();
        gun->Shoot();
        EXPECT_TRUE(gun->Shooting());
        EXPECT_EQ(animator->GetBool("Fire"), c.burstCount > 0);
        // Missiles already in flight before any step belong to time 0. With three volleys this
        // gives one entry here, with two at once it gives two.
        std::vector<float> volleys(static_cast<size_t>(tracker.Count(InFlight(BulletType::Missile))), 0.0f);
        float freed = -1;
        // The limit of 60 frames, 1.2 seconds, lies beyond the longest case at 0.8. A gun that
        // never frees itself leaves freed at -1 and fails the comparison below.
        for (int i = 0; i < 60 && freed < 0; ++i) {
            engine.Step(kDt);
            const float t = engine::Time::time() - start;
            for (int n = tracker.Count(InFlight(BulletType::Missile)); n > 0; --n) volleys.push_back(t);
            if (!gun->Shooting()) freed = t;
        }
        ASSERT_EQ(volleys.size(), c.volleys.size());
        for (size_t i = 0; i < volleys.size(); ++i) EXPECT_NEAR(volleys[i], c.volleys[i], 1e-3f) << i;
        EXPECT_NEAR(freed, c.free, 1e-3f);
        EXPECT_EQ(engine::AudioLog::Count("WeaponShot_RPG"), c.sounds);
        gun->gameObject()->SetActive(false);
    }
}

// Three muzzles times two volleys make six. With no delay between them both volleys leave inside
// Shoot, so the count is taken without stepping the engine.
TEST_F(EnemyGunTest, AVolleyFromThreeMuzzlesTwiceAtOncePutsSixStampedProjectilesInFlight) {
    CEnemyShooting* gun = Gun(EnemyType::ShotGun, {0, 0, 30}, 1);
    ASSERT_EQ(gun->bulletOrigins.size(), 3u);
    EnemyData::WeaponData data = gun->WeaponData();
    data.burstCount = 2;
    data.burstDelay = 0;
    data.damage = 17;
    data.shotSpread = 0.5f;
    gun->Setup(data);
    const size_t before = InFlight(data.bulletType).size();
    gun->Shoot();
    const std::vector<Bullet*> flying = InFlight(data.bulletType);
    ASSERT_EQ(flying.size() - before, 6u);
    for (Bullet* bullet : flying) {
        auto* hazard = bullet->GetComponent<drennvale::CHazardDamage>();
        // The projectile carries its damage, the kind of its shooter and the shooter's transform,
        // so a hit can be traced to this gun.
        ASSERT_NE(hazard, nullptr);
        EXPECT_EQ(hazard->GetHazardDamage(), 17);
        EXPECT_EQ(hazard->enemyType, EnemyType::ShotGun);
        EXPECT_EQ(hazard->enemyTransform.get(), gun->transform());
    }
}

TEST_F(EnemyGunTest, AStampedMissileHurtsThePlayerInCoverByItsDamage) {
    CEnemyShooting* gun = Gun(EnemyType::Rocketeer, {0, 0, 14});  // rockets are slow
    EnemyData::WeaponData data = gun->WeaponData();
    // The value also serves as a mark: the missile is picked out below by the damage stamped on
    // it.
    data.damage = 37;
    gun->Setup(data);
    drennvale::CPlayerHealth* health = game->player.get();
    // The player has to be in cover, as the point is that cover does not stop a missile.
    ASSERT_EQ(player->controller->state(), drennvale::CPlayerController::PlayerState::Covering);
    const int before = health->hp();
    Tracker tracker;
    tracker.Count(InFlight(BulletType::Missile));
    gun->Shoot();
    const std::vector<Bullet*> flying = InFlight(BulletType::Missile);
    ASSERT_EQ(tracker.Count(flying), 1);
    Bullet* missile = nullptr;
    for (Bullet* b : flying)
        if (b->GetComponent<drennvale::CHazardDamage>()->GetHazardDamage() == 37) missile = b;
    ASSERT_NE(missile, nullptr);
    for (int i = 0; i < 400 && missile->gameObject()->activeSelf(); ++i) engine.Step(kDt);
    // Tells a missile that is still under way after 400 frames, or 8 seconds, from one that ended
    // without doing its damage.
    ASSERT_FALSE(missile->gameObject()->activeSelf());
    EXPECT_EQ(health->hp(), before - 37);
}

TEST_F(EnemyGunTest, AFlameGunPlaysItsFireTriggerAndFiresNothing) {
    CEnemyShooting* gun = Gun(EnemyType::Gunner, {0, 0, 30}, 1);
    EnemyData::WeaponData data = gun->WeaponData();
    data.bulletType = BulletType::Flame;
    data.burstCount = 1;
    data.burstDelay = 0;
    data.afterAttackWaitTime = 0.2f;
    gun->Setup(data);
    // Active bullets of all types are counted, so a projectile of another kind than the one set
    // would be noticed too.
    size_t flying = 0;
    for (Bullet* bullet : Bullet::instances())
        if (bullet->gameObject()->activeInHierarchy()) ++flying;
    gun->Shoot();
    EXPECT_TRUE(gun->GetComponent<engine::Animator>()->GetBool("Fire"));
    size_t after = 0;
    for (Bullet* bullet : Bullet::instances())
        if (bullet->gameObject()->activeInHierarchy()) ++after;
    EXPECT_EQ(after, flying);
    // The wait of 0.2 seconds is ten frames; the eleventh leaves room for rounding in the timer.
    engine.StepFrames(11, kDt);
    EXPECT_FALSE(gun->Shooting());
}

// The wall sits halfway between the muzzle and the aim point and never moves. Only its tag and
// then its layer change, and both must match for the line to be blocked.
TEST_F(EnemyGunTest, OnlyAnObstacleBlocksTheLineOfFire) {
    CEnemyShooting* gun = Gun(EnemyType::Sniper, {0, 0, 30});
    const Vector3 muzzle = gun->bulletOrigins.front()->position();
    const Vector3 aim = player->target->position();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition((muzzle + aim) * 0.5f);
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 0.5f});
    EXPECT_TRUE(gun->CanShootPlayer());
    wall->SetTag("Obstacle");
    EXPECT_FALSE(gun->CanShootPlayer());
    wall->SetLayer(drennvale::Const::LAYER_COVER);  // off the line-of-fire layer
    EXPECT_TRUE(gun->CanShootPlayer());
}

TEST_F(EnemyGunTest, TheLaserTellGrowsToFiveUnitsBeyondThePlayerInAFifthOfASecond) {
    CEnemyShooting* gun = Gun(EnemyType::Sniper, {0, 0, 30});
    ASSERT_EQ(gun->WeaponData().bulletType, BulletType::FastBullet);
    engine.Step(kDt);  // the sniper reaches its one point and stays there
    // Stand the sniper so that its tell starts 20 units from the player's aim point.
    const Vector3 aim = player->target->position();
    const Vector3 wanted = aim + Vector3(0, 0, 20);
    // Moves the whole sniper by the distance its tell origin is off, which puts the origin itself
    // exactly 20 units from the aim point, wherever it sits on the body.
    gun->transform()->SetPosition(gun->transform()->position() + (wanted - gun->tellOrigin->position()));
    gun->OnShowWeaponTell();
    ASSERT_TRUE(gun->weaponTellGO);
    auto* line = gun->weaponTellGO->GetComponent<drennvale::DrawLine>();
    ASSERT_NE(line, nullptr);
    // The 20 units to the player plus the 5 beyond.
    EXPECT_NEAR(line->dist, 25.0f, 1e-3f);
    engine.StepFrames(5, kDt);  // 0.1 s
    // Length grows evenly from 0.1 to 25 over 0.2 seconds, so halfway through it is 0.1 + 24.9 / 2
    // = 12.55.
    EXPECT_NEAR(line->Length(), engine::Mathf::Lerp(0.1f, 25.0f, 0.5f), 1e-2f);
    engine.StepFrames(5, kDt);  // 0.2 s
    EXPECT_NEAR(line->Length(), 25.0f, 1e-3f);
    // Further frames must not stretch the line past its full length.
    engine.StepFrames(5, kDt);
    EXPECT_NEAR(line->Length(), 25.0f, 1e-3f);
    const auto* renderer = gun->weaponTellGO->GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(Vector3::Distance(renderer->GetPosition(1), player->target->position()), 5.0f, 0.2f);

    gun->OnHideWeaponTell();
    EXPECT_FALSE(gun->weaponTellGO->activeSelf());
    // Hiding also rewinds the timer, so the next tell grows from the start instead of appearing at
    // full length.
    EXPECT_FLOAT_EQ(line->timer, 0);
    gun->OnHideWeaponTell();  // safe while hidden

    // Guns of other kinds have no tell of their own.
    CEnemyShooting* rifle = Gun(EnemyType::Soldier, {6, 0, 30});
    rifle->OnShowWeaponTell();
    EXPECT_FALSE(rifle->weaponTellGO);
}

// The second Shoot comes while one volley of the first burst is still due at 0.2 seconds. That
// volley must be dropped: three more missiles are expected, not four.
TEST_F(EnemyGunTest, ShootDuringABurstRestartsItWithTheFullCount) {
    CEnemyShooting* gun = Gun(EnemyType::Rocketeer, {0, 0, 40});
    EnemyData::WeaponData data = gun->WeaponData();
    data.damage = 1;
    data.burstCount = 3;
    data.burstDelay = 0.1f;
    data.afterAttackWaitTime = 0.2f;
    gun->Setup(data);
    Tracker tracker;
    tracker.Count(InFlight(BulletType::Missile));
    gun->Shoot();
    engine.StepFrames(7, kDt);  // volleys at 0 and 0.1
    EXPECT_EQ(tracker.Count(InFlight(BulletType::Missile)), 2);
    gun->Shoot();  // at 0.14: three more
    // The restarted burst fires its first volley within the call, so it has to be counted before
    // the loop starts stepping.
    int more = tracker.Count(InFlight(BulletType::Missile));
    int frames = 0;
    while (gun->Shooting() && frames < 60) {
        engine.Step(kDt);
        ++frames;
        more += tracker.Count(InFlight(BulletType::Missile));
    }
    EXPECT_EQ(more, 3);
    EXPECT_EQ(frames, 25);  // 0.2 + 0.1 + 0.2 s after the restart
}

// Showing or hiding the warning twice has the same effect as doing it once. In the second half
// nobody calls HidePreFeedback: the glint has to stay on during the burst and go out when the gun
// is free.
TEST_F(EnemyGunTest, PreFeedbackIsIdempotentAndEndsWithTheBurst) {
    CEnemyShooting* gun = Gun(EnemyType::Rocketeer, {0, 0, 40});
    ASSERT_FALSE(gun->preFeedbackMonos.empty());
    engine::Behaviour* glint = gun->preFeedbackMonos.front().get();
    EXPECT_FALSE(glint->enabled());
    gun->DoPreFeedback();
    gun->DoPreFeedback();
    EXPECT_TRUE(gun->showingPrefeedback);
    EXPECT_TRUE(glint->enabled());
    gun->HidePreFeedback();
    gun->HidePreFeedback();
    EXPECT_FALSE(glint->enabled());

    gun->DoPreFeedback();
    gun->Shoot();
    engine.StepFrames(5, kDt);
    EXPECT_TRUE(glint->enabled());
    for (int i = 0; i < 60 && gun->Shooting(); ++i) engine.Step(kDt);
    EXPECT_FALSE(gun->Shooting());
    EXPECT_FALSE(glint->enabled());
}

TEST_F(EnemyGunTest, AimToPlayerTurnsTheTurretTowardThePlayerOnTheLevel) {
    CEnemyShooting* gun = Gun(EnemyType::TurretGatling, {10, 0, 30});
    engine::Transform* turret = gun->rotateTransform.get();
    // The turret head must be a part of its own, since the test is about turning the head and not
    // the whole enemy.
    ASSERT_NE(turret, gun->transform());
    // Aiming is asked for once per frame over 200 frames, or 4 seconds, which leaves time for a
    // gradual turn to finish.
    for (int i = 0; i < 200; ++i) {
        gun->AimToPlayer();
        engine.Step(kDt);
    }
    Vector3 toPlayer = player->target->position() - turret->position();
    // Height is dropped from the direction, because the head turns only on the level; a target
    // above or below it would otherwise add to the measured angle.
    toPlayer.y = 0;
    EXPECT_LT(Vector3::Angle(turret->forward(), toPlayer), 1.0f);
    EXPECT_NEAR(turret->forward().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace content
