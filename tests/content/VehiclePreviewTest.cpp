/*
 * Drives the vehicle simulator by hand in fixed time steps and checks its burst timing, turning,
 * braking, body animation and timed death. A test tunes the armoured car's data first, puts a
 * preview on a short route, then advances it through Simulate, StepUntil or WatchAttack and reads
 * the preview's fields. Elapsed time is therefore the number of steps times the step length. Tests
 * that loop over cases destroy their preview at the end of a pass, so the next pass begins with a
 * new car.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Component.h"
#include "game/enemies/CEnemyVehicleSimulator.h"
#include "game/enemies/IEnemyAnimation.h"
#include "tests/content/PreviewSupport.h"

namespace content {
namespace {

using drennvale::CEnemyVehicleSimulator;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;

// A body animation that keeps what the vehicle feeds it.
class RecordingBody : public engine::Kestrane, public drennvale::IEnemyAnimation {
public:
    int setups = 0;
    int frames = 0;
    // Turn and velocity hold the arguments of the latest call only, while the two counters above
    // add up over the component's life.
    Vector3 turn;
    Vector3 velocity;

    void AnimateMovement(float /*dt*/, const Vector3& angularVelocity, const Vector3& moving) override {
        ++frames;
        turn = angularVelocity;
        velocity = moving;
    }
    void SimulatorSetup() override { ++setups; }
};

class VehiclePreviewTest : public PreviewTest {
protected:
    // An armoured car standing at one point for good, attacking from it once its shot is due.
    CEnemyVehicleSimulator* Standing(const Vector3& player, float shotDelay = 100) {
        // With the default delay of 100 no shot comes due in the tests that use this helper, as
        // the longest of them simulates 300 x 0.02 = 6 seconds.
        Tune(EnemyType::ArmoredCar, shotDelay, 1, 0.2f, 1.0f);
        return Start<CEnemyVehicleSimulator>(
            Entry(EnemyType::ArmoredCar, {Point({0, 0, 10}, Move::Walk, Pose::Standing, 1000)}), player);
    }
};

TEST_F(VehiclePreviewTest, ABurstIsTimedByTheFirstWeaponEntry) {
    // The attack ends one more burst delay after the last shot, plus the closing wait of 1.0: 0.4
    // + 0.2 + 1.0 = 1.6. A zero delay still costs one step per shot, which gives 3 x 0.01 + 1.0 =
    // 1.03.
    struct Case {
        float burstDelay;
        std::vector<float> fires;  // seconds after the attack began
        float endsAfter;
    };
    constexpr float dt = 0.01f;
    // Without a delay the three shots come in three consecutive steps, and the wait one step after the third.
    const Case cases[] = {
        {0.2f, {0, 0.2f, 0.4f}, 1.6f},
        {0, {0, dt, 2 * dt}, 3 * dt + 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burstDelay);
        // The second weapon entry copies the first and differs only in its burst count of 9. Three
        // shots instead of nine show that the first entry sets the burst.
        drennvale::EnemyData& data = Tune(EnemyType::ArmoredCar, 0.5f, 3, c.burstDelay, 1.0f);
        data.weapons.push_back(data.weapons[0]);
        data.weapons[1].burstCount = 9;
        auto* preview = Start<CEnemyVehicleSimulator>(
            Entry(EnemyType::ArmoredCar, {Point({0, 0, 10}, Move::Walk, Pose::Standing, 1000)}));
        ExpectAttack(WatchAttack(preview, dt), c.fires, c.endsAfter, dt);
        EXPECT_EQ(preview->currentState, State::Aiming);
        engine::Object::DestroyImmediate(preview->gameObject());
    }
}

// Looking with the body wins over a turret that is present, as the third row shows. With neither
// choice the car keeps its heading, although the player stands a quarter turn away.
TEST_F(VehiclePreviewTest, OnlyTheBodyOrTheTurretTurnsTowardThePlayer) {
    struct Case {
        const char* name;
        bool lookWithBody;
        bool turret;
        bool bodyTurns;
        bool turretTurns;
    };
    const Case cases[] = {
        {"neither", false, false, false, false},
        {"turret", false, true, false, true},
        {"body", true, true, true, false},
    };
    const Vector3 player(10, 0, 10);  // to the right of the car, which faces ahead
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemyVehicleSimulator* preview = Standing(player);
        // The pointer is taken before the preview's own reference may be cleared, because the
        // turret's rotation is still read afterwards to prove that it stayed put.
        engine::Transform* turret = preview->turret.get();
        ASSERT_NE(turret, nullptr);
        preview->lookWithBody = c.lookWithBody;
        if (!c.turret) preview->turret.reset();
        // Six seconds leave time to finish the turn. The dot product above 0.99 asked for below
        // allows about 8 degrees of error.
        for (int i = 0; i < 300; ++i) preview->Simulate(0.02f);
        const float bodyAngle = Quaternion::Angle(preview->transform()->rotation(), Quaternion::identity);
        // The local rotation is relative to the car, so a turn of the body does not count as a
        // turn of the turret.
        const float turretAngle = Quaternion::Angle(turret->localRotation(), Quaternion::identity);
        EXPECT_EQ(bodyAngle > 1, c.bodyTurns) << bodyAngle;
        EXPECT_EQ(turretAngle > 1, c.turretTurns) << turretAngle;
        // Whatever turns ends up facing the player.
        const Vector3 facing = c.bodyTurns ? preview->transform()->forward() : turret->forward();
        if (c.bodyTurns || c.turretTurns) {
            EXPECT_GT(Vector3::Dot(facing, Vector3::right), 0.99f);
        }
        EXPECT_EQ(preview->transform()->position(), Vector3(0, 0, 10));
        engine::Object::DestroyImmediate(preview->gameObject());
    }
}

TEST_F(VehiclePreviewTest, APlayerWithinATenthHorizontallyLeavesBodyAndTurretAsTheyAre) {
    for (bool body : {false, true}) {
        SCOPED_TRACE(body);
        // The player is 0.06 and 0.05 away on the ground, a distance of about 0.078 and so under a
        // tenth. The height of 4 must not count, or the car would have a direction to turn to.
        CEnemyVehicleSimulator* preview = Standing({0.06f, 4, 10.05f});
        preview->lookWithBody = body;
        engine::Transform* turret = preview->turret.get();
        // Both parts start at angles of their own, so that leaving them alone can be told from
        // turning them back to zero.
        turret->SetLocalRotation(Quaternion::Euler(0, 30, 0));
        preview->transform()->SetRotation(Quaternion::Euler(0, -20, 0));
        for (int i = 0; i < 200; ++i) preview->Simulate(0.02f);
        EXPECT_LT(Quaternion::Angle(preview->transform()->rotation(), Quaternion::Euler(0, -20, 0)), 1e-3f);
        EXPECT_LT(Quaternion::Angle(turret->localRotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
        EXPECT_EQ(preview->angularVelocity, Vector3::zero);
        engine::Object::DestroyImmediate(preview->gameObject());
    }
}

TEST_F(VehiclePreviewTest, ItComesToRestOnItsPointAndARestartGlidesOnFromItsSpeed) {
    Tune(EnemyType::ArmoredCar, 100);
    auto* preview = Start<CEnemyVehicleSimulator>(
        Entry(EnemyType::ArmoredCar, {Point({0, 0, 0}), Point({0, 0, 30}, Move::Walk, Pose::None, 100)}));
    // Stepping first until the second point is the target takes the start point out of the
    // measurement. The 50 steps after it are one second, so the speed should be close to the
    // acceleration's own value.
    StepUntil(preview, 0.02f, 100, [&] { return preview->currentPoint == 1; });
    for (int i = 0; i < 50; ++i) preview->Simulate(0.02f);
    const float speed = preview->movingSpeed;
    EXPECT_NEAR(speed, preview->acceleration, 0.1f);  // a second of speeding up from rest

    // Started again on a route ahead: the speed carries on instead of starting from rest.
    const Vector3 from = preview->transform()->position();
    // The same preview gets a new route without being made again. Had the speed been reset, the
    // next step would give only acceleration x 0.02.
    preview->SetEnemyData(Entry(EnemyType::ArmoredCar, {Point({0, 0, 60}, Move::Walk, Pose::None, 100)}), {0, 0, 0}, 0,
                          {0, 0});
    preview->Simulate(0.02f);
    EXPECT_NEAR(preview->movingSpeed, speed + preview->acceleration * 0.02f, 1e-4f);
    // The distance covered uses the speed after this step's increase, not the one before it.
    EXPECT_NEAR(preview->transform()->position().z - from.z, preview->movingSpeed * 0.02f, 1e-3f);

    // Then on to the far point, braking onto it and gliding to rest just past it.
    const int steps = StepUntil(preview, 0.02f, 3000, [&] { return preview->pointReached; });
    // A count below the cap of 3000 steps, or 60 seconds, means that the point was reached and the
    // stepping did not just run out.
    EXPECT_LT(steps, 3000);
    EXPECT_LT(preview->movingSpeed, 1.0f);
    // Two more seconds let the remaining glide end. The speed must then be exactly zero, not
    // merely small, and the car within 0.3 of its point.
    for (int i = 0; i < 100; ++i) preview->Simulate(0.02f);
    EXPECT_EQ(preview->movingSpeed, 0.0f);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 60)).magnitude(), 0.3f);
}

TEST_F(VehiclePreviewTest, AtACoarseStepItStillStopsOnItsPoint) {
    Tune(EnemyType::ArmoredCar, 100);
    // Half-second steps: at full speed 2.5 units each, far more than the reach of a point.
    auto* preview = Start<CEnemyVehicleSimulator>(
        Entry(EnemyType::ArmoredCar, {Point({0, 0, 0}), Point({0, 0, 25}, Move::Walk, Pose::None, 100)}));
    // The point's index is tested too, so that having reached the start point cannot end the
    // stepping early.
    const int steps =
        StepUntil(preview, 0.5f, 100, [&] { return preview->currentPoint == 1 && preview->pointReached; });
    EXPECT_LT(steps, 100);
    for (int i = 0; i < 4; ++i) preview->Simulate(0.5f);
    EXPECT_EQ(preview->movingSpeed, 0.0f);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 25)).magnitude(), 0.3f);
}

TEST_F(VehiclePreviewTest, TheBodyAnimationIsSetUpAndFedTheShareOfSpeedUntilTheDeath) {
    Tune(EnemyType::ArmoredCar, 100);
    // The car is made without a route because the body component has to be on it before
    // SetEnemyData, the call that runs the setup.
    auto* preview = Make<CEnemyVehicleSimulator>(EnemyType::ArmoredCar, {0, 0, 0});
    auto* body = preview->gameObject()->AddComponent<RecordingBody>();
    preview->SetEnemyData(Entry(EnemyType::ArmoredCar, {Point({0, 0, 0}), Point({0, 0, 40})}), {0, 0, 0}, 0, {2, 2});
    EXPECT_EQ(body->setups, 1);
    // One second of steps stays short of the death, which the last argument {2, 2} sets at two
    // seconds. The driving is straight, so the turn fed to the body is zero.
    for (int i = 0; i < 50; ++i) preview->Simulate(0.02f);
    EXPECT_EQ(body->frames, 50);
    EXPECT_GT(preview->movingSpeed, 0.0f);
    EXPECT_NEAR(body->velocity.z, preview->movingSpeed / preview->moveSpeed, 1e-5f);
    EXPECT_EQ(body->turn, Vector3::zero);
    StepUntil(preview, 0.02f, 500, [&] { return preview->dead; });
    const int frames = body->frames;
    for (int i = 0; i < 20; ++i) preview->Simulate(0.02f);
    EXPECT_EQ(body->frames, frames);  // a dead vehicle is not animated
}

TEST_F(VehiclePreviewTest, ItDiesByTimeWithItsDeathAndReportsItTwoSecondsLater) {
    CEnemyVehicleSimulator* preview = Standing({10, 0, 10});
    // The standing car is given its data again, now with a lifetime of one second: about 50 steps
    // of 0.02, with one step of tolerance.
    preview->SetEnemyData(Entry(EnemyType::ArmoredCar, {Point({0, 0, 10})}), {10, 0, 10}, 0, {1, 1});
    const int death = StepUntil(preview, 0.02f, 500, [&] { return preview->dead; });
    EXPECT_NEAR(death * 0.02f, 1.0f, 0.021f);
    EXPECT_TRUE(preview->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    // The field dead turns true at the death itself, while Dead() reports it later. This count
    // starts at the death, so it measures the two seconds alone.
    const int reported = StepUntil(preview, 0.02f, 500, [&] { return preview->Dead(); });
    EXPECT_NEAR(reported * 0.02f, 2.0f, 0.021f);
}

}  // namespace
}  // namespace content
