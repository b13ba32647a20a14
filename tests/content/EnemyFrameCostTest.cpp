// What a steady frame of vehicles on patrol and a turret on watch costs the heap: nothing. Their attacks are
// left out: the bursts and projectiles are the guns' and the pools' business, counted with the combat arena.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/EnemyArena.h"
#include "game/enemies/CEnemyVehicle.h"
#include "tests/content/SoldierStageSupport.h"
#include "tests/support/AllocationCounter.h"

namespace content {
namespace {

using drennvale::EnemyType;
using engine::Vector3;

class EnemyFrameCostTest : public SoldierStageTest {
protected:
    // A loop between two points, aiming at the player at both.
    static drennvale::StageEnemyData Patrol(const Vector3& from, const Vector3& a, const Vector3& b) {
        drennvale::EnemyWayPoint there = Point(a, Move::Walk, Pose::Standing, 1);
        there.shootAndMove = true;
        drennvale::EnemyWayPoint back = Point(b, Move::Walk, Pose::Standing, 1);
        back.shootAndMove = true;
        back.repeatCount = -1;
        back.goTo = 1;
        return Entry({Point(from), there, back});
    }
};

TEST_F(EnemyFrameCostTest, SteadyFramesOfVehiclesAndATurretMakeNoHeapAllocation) {
    if (!test_support::kAllocationsCounted) GTEST_SKIP() << "the sanitizers own the allocation functions";
    constexpr int kWarmUpFrames = 1500;  // every loop driven: lists and the broad phase at their size
    constexpr int kCheckedFrames = 1500;
    constexpr float kNoShot = 1000;  // seconds to the first shot
    const struct {
        EnemyType type;
        Vector3 from, a, b;
    } units[] = {
        {EnemyType::Tank, {-12, 0, 30}, {-8, 0, 22}, {-12, 0, 26}},
        {EnemyType::ArmoredCar, {12, 0, 30}, {6, 0, 20}, {10, 0, 26}},
        {EnemyType::Helicopter, {-8, 6, 28}, {8, 6, 24}, {-8, 6, 24}},
    };
    std::vector<drennvale::CEnemyVehicle*> vehicles;
    for (const auto& unit : units) {
        drennvale::CEnemyHealth* health =
            Spawn(unit.type, Patrol(unit.from, unit.a, unit.b), ShippedChapterOf(unit.type),
                  Tuned(unit.type, kNoShot, {}, ShippedChapterOf(unit.type)));
        ASSERT_TRUE(health);
        vehicles.push_back(health->GetComponent<drennvale::CEnemyVehicle>());
    }
    drennvale::CEnemyHealth* turret =
        SpawnAt(EnemyType::TurretGatling, {5, 0, 16}, 0, Sturdy(EnemyType::TurretGatling, 100000));
    ASSERT_TRUE(turret);
    engine.StepFrames(kWarmUpFrames, kDt);

    std::vector<int> allocatingFrames;
    allocatingFrames.reserve(kCheckedFrames);
    int turns = 0;
    for (int i = 0; i < kCheckedFrames; ++i) {
        test_support::AllocationScope frame;
        engine.Step(kDt);
        if (frame.count() > 0) allocatingFrames.push_back(i);
        for (const drennvale::CEnemyVehicle* v : vehicles)
            if (v->currentState == State::Aiming) ++turns;
    }
    EXPECT_TRUE(allocatingFrames.empty()) << allocatingFrames.size() << " frames allocated, the first "
                                          << (allocatingFrames.empty() ? -1 : allocatingFrames.front());
    EXPECT_GT(turns, 0);  // they patrolled, waiting at their points in between
}

}  // namespace
}  // namespace content
