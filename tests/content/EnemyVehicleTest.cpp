/*
 * Drives armored cars, tanks and helicopters along short routes and checks their motion against
 * simple kinematics, along with their aiming, shooting, tracks, sound and death. A test builds an
 * entry from waypoints, spawns the vehicle on it and steps the engine while reading the vehicle's
 * state, speeds and position. Many tests call DefaultDriving right after the spawn so that the
 * numbers do not depend on the kind of vehicle. It must come before a test's own changes to the
 * driving flags, because it overwrites them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "content/scenes/EnemyArena.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Mathf.h"
#include "engine/world/Transform.h"
#include "game/enemies/CEnemyHelicopterMovement.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/CEnemyTankTracks.h"
#include "game/enemies/CEnemyVehicle.h"
#include "tests/content/SoldierStageSupport.h"

namespace content {
namespace {

using drennvale::CEnemyShooting;
using drennvale::CEnemyVehicle;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;

class EnemyVehicleTest : public SoldierStageTest {
protected:
    // The kind's shipped definition with a fixed shot delay and one weapon changed by `arm`.
    static std::shared_ptr<drennvale::EnemyData> Armed(
        EnemyType type, float shotDelay, const std::function<void(drennvale::EnemyData::WeaponData&)>& arm = {}) {
        return Tuned(type, shotDelay, arm, ShippedChapterOf(type));
    }
    // A vehicle of the kind on the route, with the class's default driving unless `keepTemplate`.
    CEnemyVehicle* SpawnVehicle(EnemyType type, const drennvale::StageEnemyData& entry, float shotDelay = 1000,
                                const std::function<void(drennvale::EnemyData::WeaponData&)>& arm = {}) {
        // The same chapter serves the spawn and the tuned definition, so both speak of the same
        // shipped vehicle. Driving values are left as spawned; tests that need the defaults set
        // them afterwards.
        drennvale::CEnemyHealth* health = Spawn(type, entry, ShippedChapterOf(type), Armed(type, shotDelay, arm));
        return health ? health->GetComponent<CEnemyVehicle>() : nullptr;
    }
    static void DefaultDriving(CEnemyVehicle* v) {
        // A bare instance used only to read the defaults of acceleration and top speed, so the
        // tests follow if those change. The turning values are fixed here instead.
        const CEnemyVehicle defaults;
        v->acceleration = defaults.acceleration;
        v->moveSpeed = defaults.moveSpeed;
        v->rotationSpeed = 45;
        v->angularAcceleration = 60;
        v->canMoveWhileRotating = false;
        v->canMoveSideways = false;
        v->lookWithBody = false;
    }
    // Signed degrees from the vehicle's facing to the direction.
    static float Off(const CEnemyVehicle* v, const Vector3& dir) {
        // Measured around the up axis; 0 means facing the direction. Callers take the absolute
        // value where the side does not matter.
        return Vector3::SignedAngle(v->transform()->forward(), dir, Vector3::up);
    }
};

// At 4 units/s² a vehicle needs v² / 2a = 16 / 8 = 2 units to reach 4 units/s and 2 more to stop,
// so the 20-unit leg has room to cruise. On the 1-unit leg it has half a unit to speed up in,
// which gives √(2 × 4 × 0.5) = 2 units/s.
TEST_F(EnemyVehicleTest, ALongLegReachesTopSpeedAndAShortOneBrakesEarlyBothStoppingOnThePoint) {
    struct Case {
        float length;
        float peak;  // the top speed reached
    };
    // From rest at 4 units/s²: 1 unit is half speeding up and half braking, a peak of 2 units/s.
    const Case cases[] = {{20, 4}, {1, 2}};
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Each car gets a lane of its own, at x = -10 and then x = 0.
        x += 10;
        CEnemyVehicle* car =
            SpawnVehicle(EnemyType::ArmoredCar, Entry({Point({x, 0, 30}), Point({x, 0, 30 + c.length})}));
        DefaultDriving(car);
        engine.StepFrames(2, kDt);  // reaches its spawn point, then sets off
        ASSERT_EQ(car->currentPoint, 1);
        float peak = 0;
        int frames = 0;
        // The cap of 1000 frames, 20 s, ends the loop if the car does not arrive; the assertion
        // after it then fails. The long leg needs about 6 s.
        while (car->currentState == State::MovingToPoint && frames++ < 1000) {
            engine.Step(kDt);
            peak = std::max(peak, car->movingSpeed);
        }
        ASSERT_EQ(car->currentState, State::Aiming);
        EXPECT_NEAR(peak, c.peak, 0.15f);
        EXPECT_LT(car->movingSpeed, 1.0f);  // slow on arrival, glides the rest
        // One second is ample: from below 1 unit/s at 4 units/s² the glide ends within 0.25 s.
        engine.StepFrames(50, kDt);
        EXPECT_EQ(car->movingSpeed, 0.0f);
        EXPECT_NEAR(car->transform()->position().z, 30 + c.length, 0.15f);
        car->gameObject()->SetActive(false);
    }
}

// The second point lies 90 degrees to the right. With a turn speed of 45 degrees/s and 60
// degrees/s² of angular acceleration, full turning speed takes 0.75 s to reach, and the turn stays
// well within the 500 frames, 10 s, allowed.
TEST_F(EnemyVehicleTest, OneThatMayNotMoveWhileTurningTurnsOnTheSpotFirst) {
    CEnemyVehicle* tank = SpawnVehicle(EnemyType::Tank, Entry({Point({0, 0, 30}), Point({10, 0, 30})}));
    DefaultDriving(tank);
    engine.StepFrames(2, kDt);
    ASSERT_EQ(tank->currentPoint, 1);
    const Vector3 start = tank->transform()->position();
    float topTurn = 0;
    int frames = 0;
    while (std::fabs(Off(tank, Vector3::right)) > CEnemyVehicle::kAlignedAngle && frames++ < 500) {
        // Checked before the step, while the tank is still out of line, because the step that
        // brings it into line may be followed by driving.
        EXPECT_EQ(tank->transform()->position(), start);
        engine.Step(kDt);
        topTurn = std::max(topTurn, tank->angularVelocity.magnitude());
    }
    // Shows that the loop ended through alignment and not through its cap.
    ASSERT_LE(std::fabs(Off(tank, Vector3::right)), CEnemyVehicle::kAlignedAngle + 0.5f);
    EXPECT_GT(topTurn, 10.0f);
    EXPECT_LE(topTurn, 45.0f + 1e-3f);
    engine.StepFrames(20, kDt);
    EXPECT_GT(tank->transform()->position().x, start.x + 0.1f);
    EXPECT_EQ(tank->angularVelocity, Vector3::zero);
}

// A side's step is the turn share times half the frame time. At the full 45 degrees/s it would be
// 1 × 0.5 × 0.02 = 0.01, which turns a wheel by 5 degrees and moves the track textures by 0.02,
// the left one up and the right one down.
TEST_F(EnemyVehicleTest, TurningOnTheSpotRunsTheSidesOppositeWaysByHalfTheTurnShare) {
    CEnemyVehicle* tank = SpawnVehicle(EnemyType::Tank, Entry({Point({0, 0, 30}), Point({10, 0, 30})}));
    DefaultDriving(tank);
    auto* tracks = tank->GetComponent<drennvale::CEnemyTankTracks>();
    engine.StepFrames(10, kDt);  // under way on the spot
    for (int i = 0; i < 5; ++i) {
        const Quaternion left = tracks->leftWheels[0]->localRotation();
        const Quaternion right = tracks->rightWheels[0]->localRotation();
        const engine::Vector2 leftOffset = tracks->leftOffset;
        const engine::Vector2 rightOffset = tracks->rightOffset;
        engine.Step(kDt);
        ASSERT_EQ(tank->movingSpeed, 0.0f);
        // Uses the angular velocity as it stands after the step, the value the tracks moved by in
        // that frame.
        const float step = tank->angularVelocity.y / tank->rotationSpeed * 0.5f * kDt;
        ASSERT_GT(std::fabs(step), 1e-4f);
        // Quaternion::Angle has no sign, so the wheels only prove the amount; that the sides run
        // in opposite directions is shown by the offsets below.
        EXPECT_NEAR(Quaternion::Angle(left, tracks->leftWheels[0]->localRotation()), std::fabs(step) * 500, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(right, tracks->rightWheels[0]->localRotation()), std::fabs(step) * 500, 1e-2f);
        EXPECT_NEAR(tracks->leftOffset.y - leftOffset.y, 2 * step, 1e-5f);
        EXPECT_NEAR(tracks->rightOffset.y - rightOffset.y, -2 * step, 1e-5f);
    }
}

// The delay of 0.01 s is shorter than a frame, so the shot is due from the start and only the
// vehicle's facing can hold it back. The way leads 90 degrees to the right of the spawn facing.
TEST_F(EnemyVehicleTest, AShotDueOnTheWayWaitsUntilTheVehicleFacesItsWay) {
    drennvale::EnemyWayPoint point = Point({10, 0, 30}, Move::Walk, Pose::Standing, 5);
    point.shootAndMove = true;
    CEnemyVehicle* car = SpawnVehicle(EnemyType::ArmoredCar, Entry({Point({0, 0, 30}), point}), 0.01f);
    DefaultDriving(car);
    // Has to follow DefaultDriving, which sets the flag to false.
    car->canMoveWhileRotating = true;
    engine.StepFrames(2, kDt);
    int turningFrames = 0;
    for (int i = 0; i < 400 && car->currentState == State::MovingToPoint; ++i) {
        // The direction is taken anew from the present position, since the car drives a curve
        // while it turns. It is read before the step, so a frame that starts out of line must not
        // end in the tell.
        const bool turning =
            std::fabs(Off(car, Vector3(10, 0, 30) - car->transform()->position())) > CEnemyVehicle::kAlignedAngle;
        engine.Step(kDt);
        if (turning) {
            ++turningFrames;
            EXPECT_EQ(car->currentState, State::MovingToPoint);
        }
    }
    EXPECT_GT(turningFrames, 20);
    EXPECT_EQ(car->currentState, State::Telling);     // once facing its way
    EXPECT_GT(car->transform()->position().x, 0.1f);  // it drove while it turned
}

// Arrival and departure are separate here: the state changes to Aiming at the point while the car
// is still rolling, and the next leg needs both the wait to be over and the speed to be 0.
TEST_F(EnemyVehicleTest, AVehicleArrivingAtSpeedGlidesPastThePointAndLeavesOnlyAtRestAfterTheWait) {
    CEnemyVehicle* car =
        SpawnVehicle(EnemyType::ArmoredCar,
                     Entry({Point({0, 0, 30}), Point({0, 0, 31}, Move::Walk, Pose::None, 0.2f), Point({0, 0, 40})}));
    DefaultDriving(car);
    engine.StepFrames(2, kDt);
    ASSERT_EQ(car->currentPoint, 1);
    // Stopping from 4 units/s takes 16 / 8 = 2 units, twice what is left. Braking over that one
    // unit leaves about √(16 - 8) = 2.8 units/s on arrival.
    car->movingSpeed = 4;  // too fast to stop within the unit left
    FramesUntil([&] { return car->currentState == State::Aiming; }, 100);
    ASSERT_EQ(car->currentPoint, 1);
    const float arrival = car->movingSpeed;
    EXPECT_GT(arrival, 2.0f);
    int glideFrames = 0;
    while (car->movingSpeed > 0 && glideFrames < 200) {
        // The 0.2 s wait runs out during the glide, yet the car must not pick its next point while
        // it moves.
        EXPECT_EQ(car->currentPoint, 1);
        engine.Step(kDt);
        ++glideFrames;
    }
    // From 2.8 units/s the glide lasts about 0.7 s. Were it shorter than the wait, the test could
    // not tell which of the two held the car back.
    EXPECT_GT(glideFrames * kDt, 0.2f);  // longer than the wait
    const Vector3 rest = car->transform()->position();
    engine.Step(kDt);
    EXPECT_EQ(car->currentPoint, 2);  // the first frame at rest
    EXPECT_EQ(car->transform()->position(), rest);
    // Along its last moving direction: s = v² / 2a past the point.
    EXPECT_NEAR(rest.z, 31 + arrival * arrival / 8, 0.2f);
    EXPECT_NEAR(rest.x, 0.0f, 1e-4f);
}

// After 1.2 s the tank is near its top speed of 4 units/s, from which a glide would carry it up to
// 2 units further. Standing still for the next 30 frames is therefore a clear sign that death cuts
// the motion.
TEST_F(EnemyVehicleTest, ADeadVehicleStopsAtOnceWithoutGlideOrBodyAnimation) {
    CEnemyVehicle* tank = SpawnVehicle(EnemyType::Tank, Entry({Point({0, 0, 30}), Point({0, 0, 60})}));
    DefaultDriving(tank);
    auto* tracks = tank->GetComponent<drennvale::CEnemyTankTracks>();
    engine.StepFrames(60, kDt);
    ASSERT_GT(tank->movingSpeed, 1.0f);
    auto* health = tank->GetComponent<drennvale::CEnemyHealth>();
    health->explode = false;  // kept in view as a wreck
    health->Kill();
    // Position, track offset and wheel are read after the kill and before the next step, so they
    // can be compared exactly.
    const Vector3 at = tank->transform()->position();
    const engine::Vector2 offset = tracks->leftOffset;
    const Quaternion wheel = tracks->leftWheels[0]->localRotation();
    engine.StepFrames(30, kDt);
    EXPECT_EQ(tank->transform()->position(), at);
    EXPECT_EQ(tracks->leftOffset, offset);
    EXPECT_EQ(tracks->leftWheels[0]->localRotation(), wheel);
}

// Two cars stand on opposite sides of the arena, each with a 100 s stay at its only point, so they
// do nothing but aim for the 4 s of the test. That is enough for a body turning at 45 degrees/s to
// come round from its spawn facing.
TEST_F(EnemyVehicleTest, WithoutLookWithBodyTheWeaponAimsAndTheBodyKeepsItsFacing) {
    for (bool body : {false, true}) {
        SCOPED_TRACE(body ? "body" : "weapon");
        const float x = body ? 12.0f : -12.0f;
        CEnemyVehicle* car =
            SpawnVehicle(EnemyType::ArmoredCar, Entry({Point({x, 0, 20}, Move::Walk, Pose::Standing, 100)}));
        DefaultDriving(car);
        car->lookWithBody = body;
        engine::Transform* turret = car->GetComponent<CEnemyShooting>()->rotateTransform.get();
        // The turret has to be separate from the body, or the two cases could not be told apart.
        ASSERT_NE(turret, car->transform());
        engine.StepFrames(200, kDt);
        EXPECT_TRUE(car->Aiming());
        Vector3 toPlayer = player->transform()->position() - car->transform()->position();
        // Flattened so that a difference in height does not count as an aiming error.
        toPlayer.y = 0;
        if (body) {
            EXPECT_LT(std::fabs(Off(car, toPlayer)), 1.0f);
        } else {
            // Exact, because in this case nothing may turn the body at all.
            EXPECT_EQ(car->transform()->rotation(), Quaternion::identity);
            EXPECT_LT(Vector3::Angle(turret->forward(), toPlayer), 10.0f);
        }
        car->gameObject()->SetActive(false);
    }
}

// A tell of 1 s is 50 frames and its second half begins at about frame 25. The checks at 20 and 30
// frames lie on either side with room for rounding.
TEST_F(EnemyVehicleTest, TheTellGivesWayToTheLastWarningInItsSecondHalfAsASoldiers) {
    drennvale::EnemyWayPoint post = Point({0, 0, 20}, Move::Walk, Pose::Standing, 100);
    CEnemyVehicle* car =
        SpawnVehicle(EnemyType::ArmoredCar, Entry({post}), 0.1f, [](drennvale::EnemyData::WeaponData& w) {
            w.attackTellTime = 1.0f;
            w.burstCount = 1;
        });
    auto* gun = car->GetComponent<CEnemyShooting>();
    FramesUntil([&] { return car->currentState == State::Telling; }, 100);
    ASSERT_EQ(car->currentState, State::Telling);
    engine.StepFrames(20, kDt);
    EXPECT_FALSE(gun->showingPrefeedback);
    engine.StepFrames(10, kDt);
    EXPECT_TRUE(gun->showingPrefeedback);
    // The assertion on the gun below also fails if the burst has not begun within these 100
    // frames.
    FramesUntil([&] { return car->currentState == State::Shooting; }, 100);
    EXPECT_TRUE(gun->Shooting());
}

// The route has straight legs and sharp turns, so the offsets run forward and backward over 40 s
// and pass the end of the texture on the way.
TEST_F(EnemyVehicleTest, TrackOffsetsStayStrictlyInsideAWholeTextureAndWheelsTurn500DegreesPerStep) {
    CEnemyVehicle* tank = SpawnVehicle(
        EnemyType::Tank, Entry({Point({0, 0, 30}), Point({0, 0, 60}), Point({-20, 0, 60}), Point({0, 0, 30})}));
    DefaultDriving(tank);
    auto* tracks = tank->GetComponent<drennvale::CEnemyTankTracks>();
    ASSERT_TRUE(tracks->leftTrack);
    ASSERT_TRUE(tracks->rightTrack);
    bool wrapped = false;
    bool checkedWheel = false;
    float last = 0;
    for (int i = 0; i < 2000; ++i) {
        const Quaternion wheel = tracks->rightWheels[0]->localRotation();
        engine.Step(kDt);
        for (const engine::Vector2& offset : {tracks->leftOffset, tracks->rightOffset}) {
            // Both bounds are exclusive: an offset that reaches a whole texture must already have
            // been wrapped, in either direction.
            ASSERT_GT(offset.y, -1.0f);
            ASSERT_LT(offset.y, 1.0f);
        }
        EXPECT_EQ(tracks->leftTrack->mainTextureOffset(), tracks->leftOffset);
        // Turning on the spot changes the offset by at most 2 × 0.5 × 0.02 = 0.02 a frame, so a
        // fall of more than half a texture in one frame is the wrap and not backward motion.
        wrapped = wrapped || tracks->leftOffset.y < last - 0.5f;
        last = tracks->leftOffset.y;
        // Straight ahead the step is the speed share times the frame time.
        if (tank->angularVelocity == Vector3::zero && tank->movingSpeed > 0.5f && !checkedWheel) {
            const float step = tank->SpeedPercent() * kDt;
            EXPECT_NEAR(Quaternion::Angle(wheel, tracks->rightWheels[0]->localRotation()), step * 500, 1e-2f);
            checkedWheel = true;
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(checkedWheel);
}

// Keeps the helicopter's own driving values. The 60-unit leg gives it room to reach full speed,
// where the tilt should equal the whole attack angle.
TEST_F(EnemyVehicleTest, AHelicopterAtFullSpeedTiltsByItsAttackAngleNoseDown) {
    CEnemyVehicle* heli = SpawnVehicle(EnemyType::Helicopter, Entry({Point({0, 6, 30}), Point({0, 6, 90})}));
    auto* body = heli->GetComponent<drennvale::CEnemyHelicopterMovement>();
    ASSERT_TRUE(body->targetTransform);
    FramesUntil([&] { return heli->SpeedPercent() >= 1.0f; }, 1000);
    ASSERT_EQ(heli->SpeedPercent(), 1.0f);
    // One more frame at full speed, so the pose read next was set with the full share.
    engine.Step(kDt);
    const Quaternion pose = body->targetTransform->localRotation();
    // The idle wobble depends on the timer alone. Computing it from the same timer lets the test
    // take it out of the pose and look at the tilt by itself.
    const Quaternion wobble = drennvale::CEnemyHelicopterMovement::Wobble(body->timer);
    EXPECT_NEAR(Quaternion::Angle(pose, wobble), body->attackAngle, 0.05f);
    // Removing the wobble leaves the tilt, and a forward vector pointing below the horizon means
    // the nose is down. A value under -0.3 needs a tilt of more than about 17 degrees.
    EXPECT_LT((pose * Quaternion::Inverse(wobble) * Vector3::forward).y, -0.3f);
    EXPECT_NEAR(body->targetTransform->localPosition().y, std::sin(body->timer * 2) * 0.1f, 1e-5f);
}

// Both values are straight lines over the speed share: volume runs from 0.4 to 1 and pitch from
// 0.8 to 1.3, so half speed gives 0.7 and 1.05.
TEST_F(EnemyVehicleTest, EngineVolumeAndPitchFollowTheSpeedShare) {
    CEnemyVehicle* car = SpawnVehicle(EnemyType::ArmoredCar, Entry({Point({0, 0, 30}), Point({0, 0, 70})}));
    auto* source = car->GetComponent<engine::AudioSource>();
    bool sawMiddle = false;
    for (int i = 0; i < 300; ++i) {
        engine.Step(kDt);
        const float share = car->SpeedPercent();
        EXPECT_NEAR(source->volume, 0.4f + 0.6f * share, 1e-5f);
        EXPECT_NEAR(source->pitch(), 0.8f + 0.5f * share, 1e-5f);
        // Makes sure the formula was also tested between its ends, where a plain on-off switch
        // would fail.
        sawMiddle = sawMiddle || (share > 0.3f && share < 0.7f);
    }
    EXPECT_TRUE(sawMiddle);
    EXPECT_EQ(car->SpeedPercent(), 1.0f);
}

// The diagonal route and the permission to drive while turning give the tank both a speed and an
// angular velocity, so the reset has something to clear.
TEST_F(EnemyVehicleTest, ANewEntryStartsAPooledVehicleAtRestAndZeroSpeedsAnimateNothing) {
    CEnemyVehicle* tank = SpawnVehicle(EnemyType::Tank, Entry({Point({0, 0, 30}), Point({10, 0, 40})}));
    DefaultDriving(tank);
    tank->canMoveWhileRotating = true;
    engine.StepFrames(30, kDt);
    ASSERT_GT(tank->movingSpeed, 0.0f);
    ASSERT_NE(tank->angularVelocity, Vector3::zero);
    // No frame is stepped before the checks, so SetEnemyData has to clear both speeds itself.
    tank->SetEnemyData(Entry({Point({0, 0, 20})}));
    EXPECT_EQ(tank->movingSpeed, 0.0f);
    EXPECT_EQ(tank->angularVelocity, Vector3::zero);

    // The first point is where the tank already stands, so it has a next point to go for and only
    // the zero speeds keep it in place.
    tank->SetEnemyData(Entry({Point(tank->transform()->position()), Point({30, 0, 40})}));
    tank->moveSpeed = 0;
    // The turn share divides by this value, so zero is the edge case. An offset that became
    // not-a-number would fail the comparison below.
    tank->rotationSpeed = 0;
    auto* tracks = tank->GetComponent<drennvale::CEnemyTankTracks>();
    const engine::Vector2 offset = tracks->leftOffset;
    const Vector3 at = tank->transform()->position();
    engine.StepFrames(30, kDt);
    EXPECT_EQ(tank->SpeedPercent(), 0.0f);
    EXPECT_EQ(tracks->leftOffset, offset);  // finite and still
    EXPECT_EQ(tank->transform()->position(), at);
}

// The attack offset of (3, 0, 0) puts the shooting place at (3, 0, 30). The states are listed once
// per change, and the loop runs until the car aims again after more than four of them, or for 12 s
// at most.
TEST_F(EnemyVehicleTest, AnAttackAwayFromThePointDrivesThereAndBackToWaitAtThePoint) {
    drennvale::EnemyWayPoint post = Point({0, 0, 30}, Move::Walk, Pose::Standing, 100);
    post.attackRelativePosition = {3, 0, 0};
    CEnemyVehicle* car =
        SpawnVehicle(EnemyType::ArmoredCar, Entry({post}), 0.1f, [](drennvale::EnemyData::WeaponData& w) {
            // With no tell time no frame ends in Telling, which is why that state is missing from
            // the expected list.
            w.attackTellTime = 0;
            w.burstCount = 1;
            w.afterAttackWaitTime = 0.1f;
        });
    DefaultDriving(car);
    car->canMoveWhileRotating = true;
    // Sliding sideways lets the body keep its spawn facing on both trips, as the exact rotation
    // check at the end requires.
    car->canMoveSideways = true;  // slides across while its turret aims
    std::vector<State> states{car->currentState};
    for (int i = 0; i < 600 && !(states.size() > 4 && car->currentState == State::Aiming); ++i) {
        engine.Step(kDt);
        if (states.back() != car->currentState) states.push_back(car->currentState);
        if (car->currentState == State::Shooting) {
            EXPECT_LT((car->transform()->position() - Vector3(3, 0, 30)).magnitude(), 0.5f);
        }
    }
    EXPECT_EQ(states, (std::vector<State>{State::MovingToPoint, State::Aiming, State::MovingToShoot, State::Shooting,
                                          State::MovingBackFromShoot, State::Aiming}));
    EXPECT_LT((car->transform()->position() - Vector3(0, 0, 30)).magnitude(), 0.1f);
    EXPECT_EQ(car->transform()->rotation(), Quaternion::identity);  // sideways both ways
}

// Spawned with the shipped definition and not an armed copy, because the damage expected below
// comes from the shipped melee entry.
TEST_F(EnemyVehicleTest, ASuiciderAtItsRoutesEndHitsThePlayerWithItsMeleeEntryAndDies) {
    drennvale::CEnemyHealth* health = Spawn(EnemyType::ArmoredCar, Entry({Point({0, 0, 30}), Point({0, 0, 32})}),
                                            ShippedChapterOf(EnemyType::ArmoredCar));
    auto* car = health->GetComponent<CEnemyVehicle>();
    // Set before the first step, so the flag is in force before the car gets to the end of its
    // 2-unit route.
    car->suicider = true;
    const int hp = game->player->hp();
    // Health and count are read just before the run, so the checks measure only what this car
    // changes: 60 hit points lost and one enemy fewer.
    const int count = game->EnemyCount;
    FramesUntil([&] { return health->dead; }, 600);
    ASSERT_TRUE(health->dead);
    EXPECT_EQ(game->player->hp(), hp - 60);  // the shipped car's melee entry, an explosion with no protection skill
    EXPECT_EQ(game->EnemyCount, count - 1);
}

}  // namespace
}  // namespace content
