/*
 * Steps enemy soldiers frame by frame along short routes and checks position, state, animator
 * values and gun. Each test tunes an enemy type, spawns a soldier on a list of way points, steps
 * the engine by kDt and then reads the controller's fields. The frame counts rest on a kDt of 0.02
 * s (half a second is 25 frames), and a timer runs out in the frame that takes it past its length.
 * Frame caps make a soldier that gets stuck fail the test instead of hanging it, and a shot delay
 * of 100 s keeps attacks out of tests about movement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/world/Transform.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/IEnemyShooting.h"
#include "tests/content/SoldierStageSupport.h"

namespace content {
namespace {

using drennvale::CEnemyController;
using drennvale::CEnemyShooting;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;

// Cases looped inside one test share a single stage, so every such loop switches its soldier off
// before the next case, and several also give each soldier its own x position.
class SoldierControllerTest : public SoldierStageTest {
protected:
    // One burst of one volley, told for `tell` seconds, busy `after` seconds after it.
    static std::function<void(drennvale::EnemyData::WeaponData&)> Arm(float tell, float after = 0.3f) {
        // The returned function runs only after Arm has returned, so it has to hold copies of both
        // values and not references to the parameters.
        return [tell, after](drennvale::EnemyData::WeaponData& w) {
            w.attackTellTime = tell;
            w.burstCount = 1;
            w.afterAttackWaitTime = after;
        };
    }

    engine::GameObject* Wall(const Vector3& center, const Vector3& size, const char* tag = nullptr) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition(center);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (tag) wall->SetTag(tag);
        return wall;
    }
};

// The pace is measured, not read from a field: the start position is taken once the soldier is
// under way, and the distance covered in 20 frames is divided by their 0.4 s. Even the roll is
// then still moving, with 8 of its 10 units done (8 / 0.4 = 20). A longer run would let it arrive,
// and standing still would lower the result.
TEST_F(SoldierControllerTest, EachMovementModeSetsThePostureSpeedValueAndPaceOfItsRow) {
    struct Case {
        Move mode;
        float posture;
        float speed;  // the "Speed" value
        bool climbing;
        float pace;  // units per second
    };
    // Ten units to go: a roll covers them in half a second.
    const Case cases[] = {
        {Move::None, 0.0f, 0, false, 4},      {Move::Walk, 0.0f, 0, false, 4},  {Move::Run, 0.0f, 1, false, 6},
        {Move::Crouch, 0.5f, 0, false, 3.5f}, {Move::Roll, 0.0f, 0, false, 20}, {Move::Climb, 0.0f, 0, true, 2},
        {Move::Crawl, 1.0f, 0, false, 3},
    };
    float x = -30;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        x += 8;
        CEnemyController* soldier = SpawnSoldier(
            EnemyType::Soldier, Entry({Point({x, 0, 30}), Point({x, 0, 40}, c.mode)}), Tuned(EnemyType::Soldier, 100));
        engine.StepFrames(2, kDt);  // reaches its spawn point, then sets off
        ASSERT_EQ(soldier->currentState, State::MovingToPoint);
        const Vector3 from = soldier->transform()->position();
        engine.StepFrames(20, kDt);
        ASSERT_EQ(soldier->currentState, State::MovingToPoint);
        const float covered = Vector3::Distance(from, soldier->transform()->position());
        EXPECT_NEAR(covered / (20 * kDt), c.pace, 1e-2f);
        engine::Animator* animator = AnimatorOf(soldier);
        EXPECT_NEAR(animator->GetFloat("Posture"), c.posture, 0.08f);
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.speed);
        EXPECT_EQ(animator->GetBool("Climbing"), c.climbing);
        EXPECT_GT(animator->GetFloat("Forward"), 0.9f);  // heading along its way
        EXPECT_NEAR(animator->GetFloat("Right"), 0.0f, 1e-3f);
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, AClimbTurnsToThePointsFacingAndEndsOnThePoint) {
    drennvale::EnemyWayPoint top = Point({0, 3, 31}, Move::Climb);
    top.rotation = {0, 90, 0};
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30}), top}), Tuned(EnemyType::Soldier, 100));
    engine.StepFrames(2, kDt);
    const Quaternion facing = Quaternion::Euler(0, 90, 0);
    // This angle, taken with the climb already begun, is the baseline. Ten frames later it only
    // has to be smaller; the finished turn is checked on arrival.
    float lastAngle = Quaternion::Angle(soldier->transform()->rotation(), facing);
    engine.StepFrames(10, kDt);
    EXPECT_TRUE(AnimatorOf(soldier)->GetBool("Climbing"));
    EXPECT_LT(Quaternion::Angle(soldier->transform()->rotation(), facing), lastAngle);
    // The climb rises 3 units and goes 1 forward, about 3.16 units. At the climbing pace of 2
    // units per second that takes some 80 frames, so a cap of 200 leaves ample room.
    FramesUntil([&] { return soldier->currentState == State::Aiming; }, 200);
    EXPECT_LT(Quaternion::Angle(soldier->transform()->rotation(), facing), 1.0f);
    EXPECT_LT((soldier->transform()->position() - Vector3(0, 3, 31)).sqrMagnitude(), 0.01f);
    engine.Step(kDt);
    EXPECT_FALSE(AnimatorOf(soldier)->GetBool("Climbing"));
}

TEST_F(SoldierControllerTest, MovingBackwardsMirrorsTheSidewaysValueWithTheStrafingFix) {
    for (bool fix : {true, false}) {
        SCOPED_TRACE(fix);
        const float x = fix ? -10.0f : 10.0f;
        CEnemyController* soldier = SpawnSoldier(EnemyType::Soldier, Entry({Point({x, 0, 30}), Point({x + 3, 0, 36})}),
                                                 Tuned(EnemyType::Soldier, 100));
        // The soldier looks at the player while its route leads away, so it walks backwards. The 3
        // units of x over 6 units of z give the movement a sideways part as well.
        soldier->alwaysLookAtPlayer = true;
        soldier->straffingAnimHackFix = fix;
        engine.StepFrames(2, kDt);
        engine.StepFrames(40, kDt);  // facing the player, backing away from it
        ASSERT_EQ(soldier->currentState, State::MovingToPoint);
        engine::Transform* t = soldier->transform();
        const Vector3 dir = (Vector3(x + 3, 0, 36) - t->position()).normalized();
        const Vector3 local = t->InverseTransformDirection(dir);
        ASSERT_LT(local.z, -0.5f);
        // With hardly any sideways movement, the mirrored and the plain value would agree within
        // the tolerance, and the sign check below would prove nothing. For a local x of 0.3, right
        // has to be -0.3 with the fix and 0.3 without it.
        ASSERT_GT(std::fabs(local.x), 0.1f);
        EXPECT_LT(soldier->forward, -0.5f);
        EXPECT_NEAR(soldier->right, fix ? -local.x : local.x, 0.02f);
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, TheWaitAtAPointRunsOnlyWhileAiming) {
    // Attacks at the point take time, but only the frames in Aiming count toward its 0.99 s wait.
    CEnemyController* soldier = SpawnSoldier(
        EnemyType::Soldier, Entry({Point({0, 0, 30}, Move::Walk, Pose::Standing, 0.99f), Point({0, 0, 34})}),
        Tuned(EnemyType::Soldier, 0.3f, Arm(0.5f)));
    int aimingFrames = 0;
    int framesAtPoint = 0;
    bool attacked = false;
    for (int i = 0; i < 500 && soldier->currentPoint == 0; ++i) {
        engine.Step(kDt);
        ++framesAtPoint;
        // The state read after a step is the one the next step begins in, so this counts the steps
        // that start in Aiming, including the one that leaves the point.
        if (soldier->currentState == State::Aiming) ++aimingFrames;
        if (soldier->currentState == State::Shooting) attacked = true;
    }
    ASSERT_EQ(soldier->currentPoint, 1);
    EXPECT_TRUE(attacked);
    // 49 frames make 0.98 s and leave a little of the wait; the 50th makes 1.00 s and ends it. If
    // the tells of 0.5 s counted too, fewer Aiming frames would be enough.
    EXPECT_EQ(aimingFrames, 50);
    EXPECT_GT(framesAtPoint * kDt, 0.99f + 0.5f);
}

TEST_F(SoldierControllerTest, AnAttackInPlaceShowsItsTellThenItsLastWarningThenFires) {
    CEnemyController* sniper =
        SpawnSoldier(EnemyType::Sniper, Entry({Point({0, 0, 30}, Move::Walk, Pose::Standing, 100)}),
                     Tuned(EnemyType::Sniper, 0.1f, Arm(1.0f)));
    auto* gun = sniper->GetComponent<CEnemyShooting>();
    std::vector<State> trace = Trace(sniper, 100, [&] { return sniper->currentState == State::Telling; });
    ASSERT_EQ(sniper->currentState, State::Telling);
    ASSERT_TRUE(gun->weaponTellGO);
    EXPECT_TRUE(gun->weaponTellGO->activeSelf());
    EXPECT_FALSE(gun->showingPrefeedback);
    // The tell lasts 1 s, so its halves meet at 0.5 s. These 23 frames reach 0.46 s and the next 4
    // reach 0.54 s, which keeps both checks two frames clear of the change.
    engine.StepFrames(23, kDt);  // still in the first half
    EXPECT_TRUE(gun->weaponTellGO->activeSelf());
    EXPECT_FALSE(gun->showingPrefeedback);
    engine.StepFrames(4, kDt);  // into the second half: the laser gives way to the last warning
    EXPECT_FALSE(gun->weaponTellGO->activeSelf());
    EXPECT_TRUE(gun->showingPrefeedback);
    EXPECT_EQ(sniper->currentState, State::Telling);
    const std::vector<State> rest =
        Trace(sniper, 200, [&] { return sniper->currentState == State::Aiming && !gun->Shooting(); });
    // The second trace begins in Telling, the state that ended the first one, so its first entry
    // is dropped; otherwise the joined list would show Telling twice in a row.
    trace.insert(trace.end(), rest.begin() + 1, rest.end());
    EXPECT_EQ(trace, (std::vector<State>{State::MovingToPoint, State::Aiming, State::Telling, State::Shooting,
                                         State::Aiming}));
    EXPECT_FALSE(gun->showingPrefeedback);
    EXPECT_LT((sniper->transform()->position() - Vector3(0, 0, 30)).sqrMagnitude(), 1e-6f);
}

TEST_F(SoldierControllerTest, AnAttackAwayFromThePointGoesThereAndBackAtTheApproachSpeedOrByRoll) {
    struct Case {
        const char* name;
        bool roll;
        int approachFrames;  // frames from leaving the point to starting the attack
        int backFrames;      // frames from the end of the attack to standing at the point again
        float posture;
    };
    // Within 0.1 of a position counts as there, so the way back starts a little short of 2 units.
    const Case cases[] = {
        {"crouching walk", false, 29, 28, 0.5f},  // 2 units at (3 + 4) / 2
        {"roll", true, 25, 25, 0.0f},             // half a second each way
    };
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 8;
        drennvale::EnemyWayPoint point = Point({x, 0, 30}, Move::Walk, Pose::Crouching, 100);
        // The attack position lies 2 units along x from the point, so a roll has to face right on
        // the way out and left on the way back.
        point.attackRelativePosition = {2, 0, 0};
        point.rollToShoot = c.roll;
        CEnemyController* soldier =
            SpawnSoldier(EnemyType::Soldier, Entry({point}), Tuned(EnemyType::Soldier, 0.1f, Arm(0)));
        FramesUntil([&] { return soldier->currentState == State::MovingToShoot; }, 100);
        ASSERT_EQ(soldier->currentState, State::MovingToShoot);
        int frames = 0;
        bool facedWay = true;
        while (soldier->currentState == State::MovingToShoot && frames < 100) {
            engine.Step(kDt);
            ++frames;
            // The facing is judged only while the roll lasts, because in the frame that ends it
            // the state has already changed. The walking row is not checked, and its facedWay
            // simply stays true.
            if (c.roll && soldier->currentState == State::MovingToShoot)
                facedWay = facedWay && Vector3::Angle(soldier->transform()->forward(), Vector3::right) < 1e-2f;
        }
        EXPECT_EQ(frames, c.approachFrames);
        EXPECT_TRUE(facedWay);
        EXPECT_EQ(soldier->currentState, State::Shooting);
        EXPECT_LT((soldier->transform()->position() - point.AttackPosition()).sqrMagnitude(), 0.01f);
        EXPECT_NEAR(soldier->posture, c.posture, 1e-6f);
        FramesUntil([&] { return soldier->currentState == State::MovingBackFromShoot; }, 100);
        ASSERT_EQ(soldier->currentState, State::MovingBackFromShoot);
        frames = 0;
        facedWay = true;
        while (soldier->currentState == State::MovingBackFromShoot && frames < 100) {
            engine.Step(kDt);
            ++frames;
            if (c.roll && soldier->currentState == State::MovingBackFromShoot)
                facedWay = facedWay && Vector3::Angle(soldier->transform()->forward(), Vector3::left) < 1e-2f;
        }
        EXPECT_EQ(frames, c.backFrames);
        EXPECT_TRUE(facedWay);
        EXPECT_EQ(soldier->currentState, State::Aiming);
        EXPECT_LT((soldier->transform()->position() - point.position).sqrMagnitude(), 0.01f);
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, AShotDueOnTheMoveWithoutALineOfFireIsSkippedAndTheSoldierWalksOn) {
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked);
        drennvale::EnemyWayPoint on = Point({0, 0, 20}, Move::Walk, Pose::Standing);
        on.shootAndMove = true;
        CEnemyController* soldier = SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30}), on}),
                                                 Tuned(EnemyType::Soldier, 0.19f, Arm(0.5f)));
        // The wall fills z from 14.75 to 15.25, past the route's end at z 20, so it can bar the
        // line of fire without standing in the soldier's way.
        engine::GameObject* wall = blocked ? Wall({0, 1.3f, 15}, {10, 3, 0.5f}, "Obstacle") : nullptr;
        engine.StepFrames(2, kDt);
        ASSERT_EQ(soldier->currentState, State::MovingToPoint);
        const float before = soldier->transform()->position().z;
        // Up to the frame in which the shot falls due (the timer is drawn anew, or the attack starts).
        int frames = 0;
        // The timer counts down, so a value above the last one means that it was drawn anew. The
        // state is watched too, because without the wall the attack starts instead. A delay of
        // 0.19 s is 9.5 frames, so the shot falls due in the tenth.
        for (float last = soldier->nextShootTimer; frames < 30; last = soldier->nextShootTimer) {
            engine.Step(kDt);
            ++frames;
            if (soldier->currentState != State::MovingToPoint || soldier->nextShootTimer > last) break;
        }
        EXPECT_EQ(frames, 10);
        // Ten frames of walking come to 0.8 units, and the bound is 9.5 frames or 0.76 units. A
        // single frame without movement would leave 0.72 and fail.
        EXPECT_LT(soldier->transform()->position().z, before - (frames - 0.5f) * kDt * 4);  // moved every frame
        if (blocked) {
            // A new shot time and weapon were drawn; the soldier keeps walking.
            EXPECT_EQ(soldier->currentState, State::MovingToPoint);
            EXPECT_NEAR(soldier->nextShootTimer, 0.19f, 1e-6f);
            const float z = soldier->transform()->position().z;
            engine.Step(kDt);
            EXPECT_NEAR(soldier->transform()->position().z, z - 4 * kDt, 1e-4f);
        } else {
            EXPECT_EQ(soldier->currentState, State::Telling);
        }
        if (wall) wall->SetActive(false);
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, AWaitAndAShotDueInTheSameFrameStartTheAttackAndAdvance) {
    struct Case {
        EnemyType type;
        float tell;
    };
    for (const Case& c : {Case{EnemyType::Soldier, 0.0f}, Case{EnemyType::Sniper, 0.5f}}) {
        SCOPED_TRACE(drennvale::ToString(c.type));
        // Both timers run out on the fifth frame at the point.
        CEnemyController* soldier =
            SpawnSoldier(c.type, Entry({Point({0, 0, 30}, Move::Walk, Pose::Standing, 0.095f), Point({0, 0, 34})}),
                         Tuned(c.type, 0.09f, Arm(c.tell)));
        auto* gun = soldier->GetComponent<CEnemyShooting>();
        engine.Step(kDt);
        ASSERT_EQ(soldier->currentState, State::Aiming);
        // These four steps use up 0.08 s, which leaves 0.01 s of the shot delay and 0.015 s of the
        // wait. The next step passes both at once, so one frame has to handle the attack and the
        // advance.
        engine.StepFrames(4, kDt);
        EXPECT_EQ(soldier->currentPoint, 0);
        EXPECT_EQ(soldier->currentState, State::Aiming);
        engine.Step(kDt);
        EXPECT_EQ(soldier->currentPoint, 1);
        EXPECT_EQ(soldier->currentState, State::MovingToPoint);
        if (c.tell > 0) {
            // The tell was shown for the attack the advance then dropped, and went with it.
            ASSERT_TRUE(gun->weaponTellGO);
            EXPECT_FALSE(gun->weaponTellGO->activeSelf());
            EXPECT_FALSE(gun->Shooting());
        } else {
            // Without a tell the shot leaves in the very frame of the advance, so the gun is still
            // busy while the soldier is already walking.
            EXPECT_TRUE(gun->Shooting());
            EXPECT_EQ(InFlight(drennvale::BulletType::Bullet).size(), 1u);
        }
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, AJumpTakesOffAtItsAnimationEventAndLandsExactlyOnThePoint) {
    const Vector3 landing(0.5f, 1.0f, 34.0f);
    CEnemyController* soldier = SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30}), Point(landing, Move::Jump)}),
                                             Tuned(EnemyType::Soldier, 100));
    engine.StepFrames(2, kDt);
    ASSERT_EQ(soldier->currentState, State::JumpingToPoint);
    constexpr int kJumpState = engine::Animator::StringToHash("Jump");
    // Crouching for the take-off: nothing moves until the shipped jump raises its event.
    const int takeOff = FramesUntil([&] { return soldier->jumpStarted; }, 100);
    EXPECT_GT(takeOff, 5);
    EXPECT_TRUE(soldier->IsPlayingState(kJumpState));
    EXPECT_LT((soldier->transform()->position() - Vector3(0, 0, 30)).sqrMagnitude(), 1e-6f);
    EXPECT_FLOAT_EQ(AnimatorOf(soldier)->GetFloat("JumpSpeed"), soldier->jumpAnimationSpeed);
    float apex = 0;
    // The condition also samples the height, so the apex is gathered along the flight. The flight
    // is counted in whole frames and may therefore differ from jumpDuration by up to one frame.
    const int flight = FramesUntil(
        [&] {
            apex = std::max(apex, soldier->transform()->position().y);
            return soldier->jumpTimer >= soldier->jumpDuration;
        },
        100);
    EXPECT_NEAR(flight * kDt, soldier->jumpDuration, kDt + 1e-4f);
    // The arc has to pass 1.5, half a unit above the landing height of 1. A straight line to the
    // point would never rise above 1.
    EXPECT_GT(apex, landing.y + 0.5f);
    FramesUntil([&] { return soldier->currentState == State::Aiming; }, 100);
    ASSERT_EQ(soldier->currentState, State::Aiming);
    EXPECT_EQ(soldier->transform()->position(), landing);
    EXPECT_TRUE(soldier->IsPlayingState(CEnemyController::kMovingState));
    EXPECT_TRUE(soldier->pointReached);
}

TEST_F(SoldierControllerTest, ASoldierKilledInMidAirFallsToTheGroundBelowAndStopsOnIt) {
    struct Case {
        const char* name;
        std::vector<drennvale::EnemyWayPoint> route;
        float killAt;  // kill once the height passes this (up or down); <0: after reaching the last point
        float ground;
    };
    const Case cases[] = {
        {"climbing up: the lower point below", {Point({0, 0, 30}), Point({0, 3, 31}, Move::Climb)}, 1.5f, 0.0f},
        {"climbing down: the point it heads for", {Point({4, 3, 30}), Point({4, 0, 31}, Move::Climb)}, 1.5f, 0.0f},
        {"on its point: no fall", {Point({8, 3, 30})}, -1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemyController* soldier = SpawnSoldier(EnemyType::Soldier, Entry(c.route), Tuned(EnemyType::Soldier, 100));
        const float startY = c.route[0].position.y;
        if (c.killAt < 0) {
            engine.StepFrames(3, kDt);
        } else {
            FramesUntil(
                [&] {
                    // The start height decides from which side the kill height is crossed: from 0
                    // the soldier has to rise to 1.5, from 3 it has to sink to it. A plain y >=
                    // 1.5 would already hold at the start of the climb down.
                    const float y = soldier->transform()->position().y;
                    return startY < c.killAt ? y >= c.killAt : y <= c.killAt;
                },
                200);
        }
        soldier->enemyHealth->Kill();
        // The position is taken right after the kill, so the checks below cover the fall alone: x
        // and z have to stay, and the height has to end exactly on the ground value.
        const Vector3 killed = soldier->transform()->position();
        engine.StepFrames(100, kDt);
        const Vector3 end = soldier->transform()->position();
        EXPECT_EQ(end.y, c.ground);
        EXPECT_FLOAT_EQ(end.x, killed.x);
        EXPECT_FLOAT_EQ(end.z, killed.z);
        if (c.killAt >= 0) {
            EXPECT_FLOAT_EQ(AnimatorOf(soldier)->GetFloat("Posture"), 0.0f);
        }
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(SoldierControllerTest, TheSilhouetteShowsOnlyWhileSomethingHidesTheSoldierFromTheCamera) {
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Entry({Point({2, 0, 20})}), Tuned(EnemyType::Soldier, 100));
    engine::Outline* outline = soldier->enemyHealth->outline.get();
    ASSERT_NE(outline, nullptr);
    engine.StepFrames(110, kDt);  // the silhouette phase begins 2 s after spawning
    ASSERT_TRUE(soldier->enemyHealth->ShowingOutline());
    EXPECT_FALSE(outline->enabled());  // in plain view
    const Vector3 cam = drennvale::ThirdPersonOrbitCam::Instance()->transform()->position();
    // Placed halfway between spine and camera, the wall cuts the line between them wherever the
    // camera stands. The 12 frames after each change, 0.24 s, leave the outline time to follow.
    engine::GameObject* wall = Wall((soldier->spine->position() + cam) * 0.5f, {6, 6, 0.3f});
    engine.StepFrames(12, kDt);
    EXPECT_TRUE(outline->enabled());
    wall->SetActive(false);
    engine.StepFrames(12, kDt);
    EXPECT_FALSE(outline->enabled());
}

TEST_F(SoldierControllerTest, SampleRoutesPassThroughTheirStatesInOrder) {
    struct Case {
        const char* name;
        EnemyType type;
        std::vector<drennvale::EnemyWayPoint> route;
        float shotDelay;
        float tell;
        std::vector<State> trace;
    };
    // This leg is 3.2 units, 0.8 s at walking pace. The shot falls due after about 0.5 s, on the
    // way, and at most 0.3 s of walking is left after it. That is less than another delay of 0.5
    // s, so the trace holds exactly one attack.
    drennvale::EnemyWayPoint onTheMove = Point({0, 0, 26.8f}, Move::Walk, Pose::Standing);
    onTheMove.shootAndMove = true;
    // The wait of 0.5 s has room for one shot delay of 0.3 s; the remaining 0.2 s is too short for
    // a second attack.
    drennvale::EnemyWayPoint rollPoint = Point({0, 0, 33}, Move::Run, Pose::Standing, 0.5f);
    rollPoint.attackRelativePosition = {-2, 0, 0};
    rollPoint.rollToShoot = true;
    using S = State;
    // In the first route the wait of 1.2 s counts aiming time only, so attacks fall due after 0.5
    // s and 1.0 s of it, and the last 0.2 s brings no third. Telling appears only in the routes
    // with a tell above 0.
    const Case cases[] = {
        {"walk, wait and attack twice in place, run on",
         EnemyType::Soldier,
         {Point({0, 0, 30}), Point({0, 0, 33}, Move::Walk, Pose::Standing, 1.2f), Point({0, 0, 36}, Move::Run)},
         0.5f,
         0.4f,
         {S::MovingToPoint, S::Aiming, S::MovingToPoint, S::Aiming, S::Telling, S::Shooting, S::Aiming, S::Telling,
          S::Shooting, S::Aiming, S::MovingToPoint, S::Aiming}},
        {"one attack on the move",
         EnemyType::Soldier,
         {Point({0, 0, 30}), onTheMove},
         0.5f,
         0.2f,
         {S::MovingToPoint, S::Aiming, S::MovingToPoint, S::Telling, S::Shooting, S::MovingToPoint, S::Aiming}},
        {"roll to the attack and back, then on",
         EnemyType::Rocketeer,
         {Point({0, 0, 30}), rollPoint, Point({0, 0, 36}, Move::Crouch)},
         0.3f,
         0.0f,
         {S::MovingToPoint, S::Aiming, S::MovingToPoint, S::Aiming, S::MovingToShoot, S::Shooting,
          S::MovingBackFromShoot, S::Aiming, S::MovingToPoint, S::Aiming}},
        {"a jump and a crawl",
         EnemyType::Grenader,
         {Point({0, 0, 30}), Point({0, 1, 33}, Move::Jump), Point({0, 1, 35}, Move::Crawl)},
         100.0f,
         0.0f,
         {S::MovingToPoint, S::Aiming, S::JumpingToPoint, S::Aiming, S::MovingToPoint, S::Aiming}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemyController* soldier = SpawnSoldier(c.type, Entry(c.route), Tuned(c.type, c.shotDelay, Arm(c.tell)));
        // Asking for Aiming as well as the route's end makes each trace close with the state in
        // which the soldier stands at its last point.
        const std::vector<State> trace =
            Trace(soldier, 1000, [&] { return soldier->routeEnded && soldier->currentState == State::Aiming; });
        EXPECT_EQ(trace, c.trace);
        EXPECT_LT((soldier->transform()->position() - c.route.back().position).sqrMagnitude(), 0.01f);
        soldier->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace content
