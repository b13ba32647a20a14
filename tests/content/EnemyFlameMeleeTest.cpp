/*
 * Puts flamethrower and melee soldiers in front of a player on a stepped stage and records when
 * the player gets hurt. The fixture places a soldier relative to where the player stood at set-up,
 * turns it round and adjusts its weapon; Hits then steps the engine and collects the times at
 * which the player's hit count changed. Attack tests first step until Shooting turns true, because
 * the soldier attacks on its own clock. Tests that run several passes on one stage switch the
 * soldier off after each pass, so that it cannot hurt the player in the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyFlamethrower.h"
#include "game/enemies/CEnemyMelee.h"
#include "game/enemies/MeleeWeapon.h"
#include "game/stage/hud/UIHazardObject.h"
#include "tests/content/SoldierStageSupport.h"

namespace content {
namespace {

using drennvale::BulletType;
using drennvale::CEnemyController;
using drennvale::CEnemyFlamethrower;
using drennvale::CEnemyMelee;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;

class EnemyFlameMeleeTest : public SoldierStageTest {
protected:
    // The base set-up has to run first, because the position is read from the player it provides.
    void SetUp() override {
        SoldierStageTest::SetUp();
        playerAt = player->transform()->position();
    }

    // A soldier of the kind standing `distance` in front of the player, facing it, attacking every
    // `shotDelay` seconds with its one weapon changed by `arm`. Hurt does not cut its attacks short.
    CEnemyController* Facing(EnemyType type, float distance, float height, float shotDelay,
                             const std::function<void(drennvale::EnemyData::WeaponData&)>& arm, float x = 0) {
        // The same chapter goes into both the tuned data and the spawn, so the two agree on which
        // chapter's soldier is meant.
        const int chapter = type == EnemyType::Flammer ? 1 : 0;
        // A single way point, so the soldier has no second point to walk to and the distance to
        // the player holds.
        drennvale::StageEnemyData entry =
            Entry({Point({playerAt.x + x, height, playerAt.z + distance}, Move::Walk, Pose::Standing, 1000)});
        entry.disableHurtAnimation = true;
        CEnemyController* soldier = SpawnSoldier(type, entry, Tuned(type, shotDelay, arm, chapter), chapter);
        // The soldier stands at a larger z than the player, so half a turn about y points its
        // forward axis back down z at the player.
        soldier->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        return soldier;
    }

    // A flamer whose nozzle lines up with the player, spraying for two seconds at a time.
    CEnemyController* Flamer(float lingering = 0) {
        return Facing(
            EnemyType::Flammer, 3.4f, -0.3f, 0.1f,
            [lingering](drennvale::EnemyData::WeaponData& w) {
                // Spraying lasts for burstDelay, and afterAttackWaitTime then keeps Shooting true
                // after the nozzle has closed. With lingering 0.6 the attack runs 2.0 + 0.6 = 2.6
                // seconds.
                w.bulletType = BulletType::Flame;
                w.damage = 1;
                w.burstDelay = 2.0f;
                w.afterAttackWaitTime = lingering;
                w.attackTellTime = 0;
            },
            0.2f);
    }

    // A melee soldier 1.7 units in front of the player, within reach of its blade, taking 20
    // health per hit and striking without a tell.
    CEnemyController* Swinger() {
        return Facing(EnemyType::Melee, 1.7f, 0, 0.1f, [](drennvale::EnemyData::WeaponData& w) {
            w.bulletType = BulletType::Melee;
            w.damage = 20;
            w.attackTellTime = 0;
        });
    }

    // Game times of the player's hits while stepping `frames` frames (or until `stop`).
    std::vector<float> Hits(int frames, const std::function<bool()>& stop = {}) {
        std::vector<float> times;
        // The stop condition is asked before each step, so a callback also sees the state left by
        // the previous frame; several tests use it to sample as they go. An empty function must
        // not be called, hence the check of stop itself first.
        for (int i = 0; i < frames && !(stop && stop()); ++i) {
            const int before = game->hitsCount;
            engine.Step(kDt);
            // A frame adds one time at most, however many hits fell in it.
            if (game->hitsCount != before) times.push_back(engine::Time::time());
        }
        return times;
    }

    // A wall 6 wide, 4 high and 0.3 thick around the given center. The tag is what makes it count
    // as an obstacle, so a test can lift the block by changing the tag alone.
    engine::GameObject* Obstacle(const Vector3& center) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition(center);
        wall->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 0.3f});
        wall->SetTag("Obstacle");
        return wall;
    }

    // Where the player stood at the end of set-up. It is not refreshed later, so soldiers and
    // walls are placed against this fixed spot.
    Vector3 playerAt;
};

// The same spray is run against both stances. With no lingering the attack ends at 2.0 seconds, so
// hits at 0, 0.5, 1.0 and 1.5 after the first fit in, while a fifth would come too late.
TEST_F(EnemyFlameMeleeTest, AFlameBurnsAnAimingPlayerEveryHalfSecondAndNeverACoveringOne) {
    for (bool aiming : {true, false}) {
        SCOPED_TRACE(aiming ? "aiming" : "covering");
        SetPlayerAiming(aiming);
        CEnemyController* flamer = Flamer();
        auto* flame = flamer->GetComponent<CEnemyFlamethrower>();
        FramesUntil([&] { return flame->Shooting(); }, 100);
        ASSERT_TRUE(flame->Shooting());
        const float start = engine::Time::time();
        bool reachedPlayerLayer = false;
        // Besides waiting for the end of the spray, the callback casts a line from the nozzle to
        // each live particle against the player's layer. One crossing in any frame is enough. It
        // proves that the flame got to the player in the covering pass too, so that an empty hit
        // list there means protection and not a miss.
        std::vector<float> hits = Hits(200, [&] {
            engine::ParticleSystem* system = flame->flamethower.get();
            std::vector<engine::Particle> live;
            system->GetParticles(live);
            const Vector3 from = system->transform()->position();
            for (const engine::Particle& p : live)
                reachedPlayerLayer = reachedPlayerLayer || engine::Physics::Linecast(from, system->WorldPosition(p),
                                                                                     drennvale::Const::MASK_PLAYER);
            return !flame->Shooting();
        });
        EXPECT_TRUE(reachedPlayerLayer);
        if (aiming) {
            ASSERT_EQ(hits.size(), 4u);
            // The first as soon as the flame's front has passed the player, about 3 units at 8 per second.
            EXPECT_LT(hits[0] - start, 0.4f);
            // Hits are compared with the first one rather than with the start, which leaves the
            // flame's travel time out. The fourth, for example, must lie 1.5 seconds after the
            // first.
            for (size_t i = 0; i < hits.size(); ++i)
                EXPECT_NEAR(hits[i] - hits[0], 0.5f * static_cast<float>(i), 1e-4f);
        } else {
            EXPECT_TRUE(hits.empty());
        }
        // Otherwise the first flamer would go on spraying during the covering pass.
        flamer->gameObject()->SetActive(false);
    }
}

// The first hit comes less than 0.4 seconds into the spray, so the fifth falls before 2.4: after
// the nozzle closes at 2.0, but inside the attack, which lasts until 2.6.
TEST_F(EnemyFlameMeleeTest, LingeringFlameStillBurnsAfterTheSprayStops) {
    SetPlayerAiming(true);
    CEnemyController* flamer = Flamer(0.6f);
    auto* flame = flamer->GetComponent<CEnemyFlamethrower>();
    FramesUntil([&] { return flame->Shooting(); }, 100);
    const std::vector<float> hits = Hits(200, [&] { return !flame->Shooting(); });
    ASSERT_EQ(hits.size(), 5u);  // 0, 0.5, 1.0, 1.5 and 2.0 from what is still in the air
    EXPECT_NEAR(hits[4] - hits[0], 2.0f, 1e-4f);
    EXPECT_FALSE(flame->flamethower->isEmitting());
}

TEST_F(EnemyFlameMeleeTest, APlayerLeavingCoverInsideTheFlameIsBurntAtOnce) {
    SetPlayerAiming(false);
    CEnemyController* flamer = Flamer();
    auto* flame = flamer->GetComponent<CEnemyFlamethrower>();
    FramesUntil([&] { return flame->Shooting(); }, 100);
    // Half a second in cover gives the flame time to reach the player, so that the player later
    // stands up inside it instead of being met by its front.
    EXPECT_TRUE(Hits(25).empty());
    drennvale::GUIFireBtn::Instance()->pressed = true;
    float stood = 0;
    // The callback notes the time of the first frame that ended with the player aiming; zero means
    // not yet. The 60 frames, 1.2 seconds, end before the two-second spray does.
    const std::vector<float> hits = Hits(60, [&] {
        if (stood == 0 && player->controller->state() == drennvale::CPlayerController::PlayerState::Aiming)
            stood = engine::Time::time();
        return !flame->Shooting();
    });
    ASSERT_GT(stood, 0.0f);
    ASSERT_FALSE(hits.empty());
    // A burn in the same frame as the change of state gives 0, one in the next frame gives kDt.
    // Waiting for a half-second beat would exceed this.
    EXPECT_LE(hits[0] - stood, kDt + 1e-4f);
}

// The one-second linger matters here: without the kill, particles in the air would keep burning
// after the spray, so the silence that follows is due to the death.
TEST_F(EnemyFlameMeleeTest, AKilledFlamerStopsSprayingAndBurningAtOnce) {
    SetPlayerAiming(true);
    CEnemyController* flamer = Flamer(1.0f);
    auto* flame = flamer->GetComponent<CEnemyFlamethrower>();
    auto* marker = flamer->GetComponent<drennvale::UIHazardObject>();
    FramesUntil([&] { return flame->Shooting(); }, 100);
    EXPECT_TRUE(marker->enabled());
    EXPECT_TRUE(AnimatorOf(flamer)->GetBool("Shooting"));
    // 30 frames are 0.6 seconds. The first burn comes at roughly 0.4 and the second would be due
    // half a second later, so exactly one falls inside.
    ASSERT_EQ(Hits(30).size(), 1u);
    flamer->enemyHealth->Kill();
    engine.Step(kDt);
    EXPECT_FALSE(flame->Shooting());
    EXPECT_FALSE(flame->flamethower->isEmitting());
    EXPECT_FALSE(AnimatorOf(flamer)->GetBool("Shooting"));
    EXPECT_FALSE(marker->enabled());
    // Three seconds outlast what was left of the attack, about 1.4 seconds of spray and 1.0 of
    // linger, so a burn that was merely delayed would show up.
    EXPECT_TRUE(Hits(150).empty());
}

TEST_F(EnemyFlameMeleeTest, OnlyAnObstacleStopsTheFlamesLineOfFireWhileMeleeReachesThroughWalls) {
    CEnemyController* flamer = Flamer();
    // The shot delay of 100 seconds keeps the brute from attacking, since only its line of fire is
    // asked for.
    CEnemyController* brute = Facing(EnemyType::Melee, 6.0f, 0, 100, {}, 3);
    auto* flame = flamer->GetComponent<CEnemyFlamethrower>();
    auto* melee = brute->GetComponent<CEnemyMelee>();
    engine.Step(kDt);
    EXPECT_TRUE(flame->CanShootPlayer());
    // The wall stands between the player and both soldiers. It spans 3 units to either side, and
    // the brute's line, from 3 across and 6 away, crosses it about 1.25 units off center. The
    // brute's positive answer is therefore given through the wall.
    engine::GameObject* wall = Obstacle({playerAt.x, 1.3f, playerAt.z + 2.5f});
    EXPECT_FALSE(flame->CanShootPlayer());
    EXPECT_TRUE(melee->CanShootPlayer());
    // The collider stays where it is; losing the tag is enough to open the line again.
    wall->SetTag("Untagged");
    EXPECT_TRUE(flame->CanShootPlayer());
}

// One swing must cost the player a single hit, even if the body enters the blade twice. Health is
// compared along with the hit count, so a hit in the one frame stepped outside Hits would be
// noticed as well.
TEST_F(EnemyFlameMeleeTest, ASwingHitsAnExposedPlayerOnceAndNoPlayerInCover) {
    for (bool aiming : {true, false}) {
        SCOPED_TRACE(aiming ? "aiming" : "covering");
        SetPlayerAiming(aiming);
        CEnemyController* brute = Swinger();
        auto* melee = brute->GetComponent<CEnemyMelee>();
        FramesUntil([&] { return melee->Shooting(); }, 100);
        ASSERT_TRUE(melee->Shooting());
        EXPECT_TRUE(melee->weapon->Active());
        const int hp = game->player->hp();
        std::vector<float> hits = Hits(10);
        // The player's capsule leaves and enters the blade again during the same swing.
        auto* standing = player->controller->standingCollider.get();
        auto* covering = player->controller->coveringCollider.get();
        // The two colliders have different static types, so one branch is cast to their common
        // base to give the conditional a type.
        engine::Collider* body = aiming ? static_cast<engine::Collider*>(standing) : covering;
        // Switching the body off for a frame ends the overlap, and switching it on again makes a
        // new one. A blade that did not remember whom it had struck would take another 20 health
        // here.
        body->SetEnabled(false);
        engine.Step(kDt);
        body->SetEnabled(true);
        const std::vector<float> later = Hits(60, [&] { return !melee->Shooting(); });
        hits.insert(hits.end(), later.begin(), later.end());
        EXPECT_FALSE(melee->Shooting());  // the swing's own end event
        EXPECT_FALSE(melee->weapon->Active());
        EXPECT_FALSE(melee->weapon->collider()->enabled());
        if (aiming) {
            EXPECT_EQ(hits.size(), 1u);
            EXPECT_EQ(game->player->hp(), hp - 20);
        } else {
            EXPECT_TRUE(hits.empty());
            EXPECT_EQ(game->player->hp(), hp);
        }
        // The next swing hits again.
        if (aiming) {
            // The memory of who was struck has to be cleared between swings, or the second swing
            // would pass through the player.
            FramesUntil([&] { return melee->Shooting(); }, 100);
            EXPECT_EQ(Hits(10).size(), 1u);
        }
        // A brute left active would keep swinging at the player in the covering pass.
        brute->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyFlameMeleeTest, APlayerLeavingCoverInsideALiveSwingIsHitByItsStandingBody) {
    // Trigger enters come once per overlapping pair: the player's standing capsule, switched on as the
    // player leaves cover inside the live blade, is a new pair and is hit.
    SetPlayerAiming(false);
    CEnemyController* brute = Swinger();
    auto* melee = brute->GetComponent<CEnemyMelee>();
    FramesUntil([&] { return melee->Shooting(); }, 100);
    // Three frames with the blade live and the player still covered show that the later hit comes
    // from standing up.
    EXPECT_TRUE(Hits(3).empty());
    drennvale::GUIFireBtn::Instance()->pressed = true;
    const std::vector<float> hits = Hits(60, [&] { return !melee->Shooting(); });
    EXPECT_EQ(hits.size(), 1u);
}

// Each case breaks off a swing, by death or by a hurt, and then reuses the same soldier. The
// blade's collider must be off after the interruption and must stay off after the reuse.
TEST_F(EnemyFlameMeleeTest, ABladeNeverOutlivesItsSwingThroughDeathHurtOrReuse) {
    SetPlayerAiming(false);  // in cover: the blade stays live through the swing until something ends it
    struct Case {
        const char* name;
        bool kill;
    };
    for (const Case& c : {Case{"killed mid-swing", true}, Case{"hurt mid-swing", false}}) {
        SCOPED_TRACE(c.name);
        // Built by hand instead of through Facing, which disables the hurt animation; here the
        // hurt has to interrupt the swing. The same entry serves again for the reuse below.
        drennvale::StageEnemyData entry =
            Entry({Point({playerAt.x, 0, playerAt.z + 1.7f}, Move::Walk, Pose::Standing, 1000)});
        CEnemyController* brute =
            SpawnSoldier(EnemyType::Melee, entry, Tuned(EnemyType::Melee, 0.1f, [](auto& w) { w.attackTellTime = 0; }));
        brute->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        auto* melee = brute->GetComponent<CEnemyMelee>();
        FramesUntil([&] { return melee->Shooting(); }, 100);
        engine.StepFrames(5, kDt);
        // The blade must be live at this point, otherwise the checks that it is off afterwards
        // would prove nothing.
        ASSERT_TRUE(melee->weapon->collider()->enabled());
        ASSERT_EQ(brute->currentState, State::Shooting);
        if (c.kill) {
            brute->enemyHealth->Kill();
        } else {
            // The hit is handed straight to the health component, so no bullet has to be fired and
            // the moment of the hurt is exact.
            drennvale::CEnemyHealth* health = brute->enemyHealth.get();
            health->HitCallback(
                {health->transform()->position(), Vector3::forward, 1, health->_collider.get(), nullptr});
        }
        engine.StepFrames(2, kDt);  // into the hurt (or death) state, whose start ends the swing
        EXPECT_FALSE(melee->Shooting());
        EXPECT_FALSE(melee->weapon->Active());
        EXPECT_FALSE(melee->weapon->collider()->enabled());
        // Out of cover now: a dead or interrupted blade hurts nobody.
        SetPlayerAiming(true);
        if (c.kill) {
            EXPECT_TRUE(Hits(30).empty());
        } else {
            // Not stuck in its attack: back to standing at its point, and swinging anew.
            FramesUntil([&] { return brute->currentState == State::Aiming; }, 50);
            EXPECT_EQ(brute->currentState, State::Aiming);
        }
        // Back to cover, because the next case counts on a covered player who does not use up the
        // swing's hit.
        SetPlayerAiming(false);

        // Taken again from the pool: the cinematic toggle switches colliders on, the blade stays off.
        engine::GameObject* go = brute->gameObject();
        // The order follows a reuse: off and on again, then revived, then given its data. The
        // body's collider must come back while the blade's does not, so both are checked.
        go->SetActive(false);
        go->SetActive(true);
        brute->enemyHealth->Revive();
        brute->SetEnemyData(entry);
        EXPECT_FALSE(melee->weapon->Active());
        EXPECT_FALSE(melee->weapon->collider()->enabled());
        EXPECT_TRUE(brute->enemyHealth->_collider->enabled());
        go->SetActive(false);
    }
}

// Four kinds of soldier lose the player while they are active, and their aiming, tells and attacks
// then run without a target for 100 frames, or two seconds.
TEST_F(EnemyFlameMeleeTest, EveryPlayerLookupToleratesAStageWithoutThePlayer) {
    engine::LogCapture capture;
    drennvale::EnemyWayPoint onTheMove = Point({-4, 0, 20}, Move::Walk, Pose::Standing);
    // Lets the soldier attack on its way to the second point, so that its search for a target also
    // runs while walking.
    onTheMove.shootAndMove = true;
    // The order matters: the checks at the end pick the walking soldier as element 0 and the
    // sniper as element 1.
    std::vector<CEnemyController*> soldiers{
        SpawnSoldier(EnemyType::Soldier, Entry({Point({-4, 0, 30}), onTheMove}),
                     Tuned(EnemyType::Soldier, 0.1f, [](auto& w) { w.attackTellTime = 0.2f; })),
        SpawnSoldier(EnemyType::Sniper, Entry({Point({4, 0, 30}, Move::Walk, Pose::Standing, 1000)}),
                     Tuned(EnemyType::Sniper, 0.1f, [](auto& w) { w.attackTellTime = 0.4f; })),
        Flamer(0.3f),
        Swinger(),
    };
    engine.Step(kDt);
    // Destroyed on the spot and not at the end of a frame, so the very next step already runs
    // without a player.
    engine::Object::DestroyImmediate(player->gameObject());
    ASSERT_EQ(drennvale::CPlayer::Instance(), nullptr);
    engine.StepFrames(100, kDt);
    for (CEnemyController* soldier : soldiers) {
        SCOPED_TRACE(soldier->name());
        EXPECT_FALSE(soldier->enemyHealth->dead);
    }
    EXPECT_TRUE(soldiers[1]->Aiming());
    EXPECT_EQ(soldiers[0]->currentState, State::MovingToPoint);  // no line of fire to nobody: it walks on
    // Only errors whose text contains "Enem" count, which takes in both Enemy and Enemies;
    // messages from elsewhere do not fail the test.
    for (const std::string& error : capture.Errors()) EXPECT_EQ(error.find("Enem"), std::string::npos) << error;
}

}  // namespace
}  // namespace content
