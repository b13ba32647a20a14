/*
 * Steps a stationary turret through its cycle of aiming, telling and shooting and checks how long
 * each state lasts, what the gun and animator show meanwhile, and what breaks or restarts the
 * cycle. SpawnTurret replaces the random parts of the shipped definition with fixed times, so the
 * expected frame counts can be worked out by hand. Trace then turns a run of frames into a list of
 * stays that the tests compare with those counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/scenes/EnemyArena.h"
#include "engine/animation/Animator.h"
#include "engine/world/Transform.h"
#include "game/enemies/CEnemyShooting.h"
#include "game/enemies/CEnemyTurret.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {
namespace {

using drennvale::CEnemyShooting;
using drennvale::CEnemyTurret;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;
using TurretState = CEnemyTurret::TurretState;

class EnemyTurretTest : public EnemyStageTest {
protected:
    // The shipped gatling with a fixed delay and tell; `extra` more weapon entries that no gun pairs with.
    CEnemyTurret* SpawnTurret(float delay, float tell, int extra = 0, const Vector3& at = {6, 0, 20}) {
        // Enough hit points that the turret does not die by accident; the copy is also what the
        // changes below are made on.
        auto data = Sturdy(EnemyType::TurretGatling, 100000);
        // Both ends of the delay range are equal, which leaves the random pick a single value.
        data->activeShootDelay = {delay, delay};
        data->weapons.resize(1);
        data->weapons[0].attackTellTime = tell;
        data->weapons[0].burstCount = 2;
        data->weapons[0].burstDelay = 0.1f;
        data->weapons[0].afterAttackWaitTime = 0.2f;
        if (extra > 0) {
            data->weapons[0].weight = 0;  // the extra entries are always picked
            // Each copy is taken after the first entry's weight became 0, so only the last one,
            // raised to 10 below, can win a weighted pick. With extra = 1 the weights are 0 and 10
            // and index 1 is selected.
            for (int i = 0; i < extra; ++i) data->weapons.push_back(data->weapons[0]);
            data->weapons.back().weight = 10;
        }
        drennvale::CEnemyHealth* health = SpawnAt(EnemyType::TurretGatling, at, 0, data);
        return health ? health->GetComponent<CEnemyTurret>() : nullptr;
    }

    // The states passed through in `frames` frames, each once per stay, with the frames spent in each.
    struct Stay {
        TurretState state;
        int frames;
        // Lets a test compare a state and its frame count in one EXPECT_EQ.
        bool operator==(const Stay&) const = default;
    };
    std::vector<Stay> Trace(CEnemyTurret* turret, int frames) {
        // Opens with the present state at 0 frames. A frame is counted for the state it ends in,
        // so a change in the very first step leaves this entry at 0, and the counts of the stays
        // add up to `frames`.
        std::vector<Stay> stays{{turret->state, 0}};
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
            if (stays.back().state != turret->state) stays.push_back({turret->state, 0});
            ++stays.back().frames;
        }
        return stays;
    }
};

// Records the stays itself instead of calling Trace, because it samples the gun and the animator
// in the same frames. The 120 frames, 2.4 s, hold one cycle of about 25 + 20 + 20 frames and a
// second wait and tell, ending just after the second burst begins at about frame 110.
TEST_F(EnemyTurretTest, ItWaitsTellsWithTheLastWarningInTheSecondHalfShootsAndWaitsAgain) {
    CEnemyTurret* turret = SpawnTurret(0.5f, 0.4f);
    auto* gun = turret->GetComponent<CEnemyShooting>();
    auto* animator = turret->GetComponent<engine::Animator>();
    std::vector<bool> warnings;
    std::vector<bool> tellingBool;
    std::vector<Stay> stays{{turret->state, 0}};
    int shots = 0;
    for (int i = 0; i < 120; ++i) {
        const bool busy = gun->Shooting();
        engine.Step(kDt);
        // Counts bursts, not volleys: only a change from idle to shooting adds one.
        if (!busy && gun->Shooting()) ++shots;
        if (stays.back().state != turret->state) stays.push_back({turret->state, 0});
        ++stays.back().frames;
        if (turret->state == TurretState::Telling) warnings.push_back(gun->showingPrefeedback);
        tellingBool.push_back(animator->GetBool(CEnemyTurret::kTelling));
    }
    ASSERT_GE(stays.size(), 5u);
    // 0.5 s of waiting at 0.02 s a frame (the float sum of 25 frames may come out a hair over), a 0.4 s
    // tell, then the burst: volleys at 0 and 0.1 s, free 0.1 + 0.2 s after the last.
    EXPECT_EQ(stays[0].state, TurretState::Aiming);
    EXPECT_NEAR(stays[0].frames, 25, 1);
    EXPECT_EQ(stays[1].state, TurretState::Telling);
    EXPECT_NEAR(stays[1].frames, 20, 1);
    EXPECT_EQ(stays[2].state, TurretState::Shooting);
    EXPECT_NEAR(stays[2].frames * kDt, 0.4f, 0.03f);
    EXPECT_EQ(stays[3].state, TurretState::Aiming);
    EXPECT_NEAR(stays[3].frames, 25, 1);
    EXPECT_EQ(stays[4].state, TurretState::Telling);
    EXPECT_GE(shots, 2);
    // The warning shows from the tell's second half, every frame of it.
    ASSERT_GE(warnings.size(), 20u);
    // The tell's 20 frames reach their half at index 10. Indexes 8 and 12 keep two frames of
    // distance from it, so the rounding of the float timer cannot tip the checks.
    EXPECT_FALSE(warnings[8]);
    EXPECT_TRUE(warnings[12]);
    EXPECT_TRUE(warnings[19]);
    // This list has an entry for every frame: waiting fills about 0 to 24, telling 25 to 44 and
    // shooting 45 to 64. The animator's flag stays on through the burst.
    EXPECT_FALSE(tellingBool[10]);  // waiting
    EXPECT_TRUE(tellingBool[30]);   // telling
    EXPECT_TRUE(tellingBool[48]);   // shooting
}

// A tell of 0 s still passes through its state for a frame. The wait takes about 5 of the 20
// frames and the tell 1, so the trace ends some 14 frames into a burst of about 20 and the gun is
// still busy.
TEST_F(EnemyTurretTest, WithNoTellItSpendsOneFrameTelling) {
    CEnemyTurret* turret = SpawnTurret(0.1f, 0);
    const std::vector<Stay> stays = Trace(turret, 20);
    ASSERT_GE(stays.size(), 3u);
    EXPECT_EQ(stays[1], (Stay{TurretState::Telling, 1}));
    EXPECT_EQ(stays[2].state, TurretState::Shooting);
    EXPECT_TRUE(turret->GetComponent<CEnemyShooting>()->Shooting());
}

// The single extra entry is the one selected, and SelectedWeapon has nothing to return for it. The
// cycle must go on without a gun, with wait and tell at about 5 frames each, so 40 frames are
// enough for the five states compared.
TEST_F(EnemyTurretTest, WithoutAWeaponAtTheSelectedIndexItStillCycles) {
    CEnemyTurret* turret = SpawnTurret(0.1f, 0.1f, 1);
    ASSERT_EQ(turret->selectedWeaponIndex, 1);
    ASSERT_EQ(turret->SelectedWeapon(), nullptr);
    auto* gun = turret->GetComponent<CEnemyShooting>();
    // Taken before the first step, so that an exact comparison at the end shows whether anything
    // turned the mount.
    const Quaternion aim = gun->rotateTransform->rotation();
    const std::vector<Stay> stays = Trace(turret, 40);
    std::vector<TurretState> states;
    for (const Stay& s : stays) states.push_back(s.state);
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(std::vector<TurretState>(states.begin(), states.begin() + 5),
              (std::vector<TurretState>{TurretState::Aiming, TurretState::Telling, TurretState::Shooting,
                                        TurretState::Aiming, TurretState::Telling}));
    EXPECT_EQ(stays[2].frames, 1);  // not shooting: back at once
    EXPECT_FALSE(gun->Shooting());
    EXPECT_EQ(gun->rotateTransform->rotation(), aim);  // nobody aims it
}

TEST_F(EnemyTurretTest, ADeadTurretKeepsItsLastAimAndStopsCycling) {
    CEnemyTurret* turret = SpawnTurret(0.5f, 0.2f);
    engine::Transform* mount = turret->GetComponent<CEnemyShooting>()->rotateTransform.get();
    // The mount must be a part of its own; otherwise turning it would turn the whole turret.
    ASSERT_NE(mount, turret->transform());
    // Only 0.1 s into the 0.5 s wait, so the cycle is still under way when the turret dies.
    engine.StepFrames(5, kDt);
    mount->SetRotation(Quaternion::Euler(0, 90, 0));  // looking away
    const Quaternion away = mount->rotation();
    auto* health = turret->GetComponent<drennvale::CEnemyHealth>();
    health->explode = false;  // kept in view as a wreck
    health->Kill();
    // Read after Kill, so whatever the kill itself changes is not held against the turret. The 60
    // frames that follow are 1.2 s, longer than the wait and tell of 0.7 s together, so a cycle
    // still running would show up.
    const TurretState state = turret->state;
    const float timer = turret->timer;
    engine.StepFrames(60, kDt);
    EXPECT_EQ(mount->rotation(), away);
    EXPECT_EQ(turret->state, state);
    EXPECT_EQ(turret->timer, timer);
}

TEST_F(EnemyTurretTest, ANewEntryRestartsAPooledTurretsCycle) {
    CEnemyTurret* turret = SpawnTurret(0.1f, 1.0f);
    // At 0.4 s the wait of 0.1 s is over and the tell of 1 s is not, which puts the new entry in
    // the middle of a tell.
    engine.StepFrames(20, kDt);
    ASSERT_EQ(turret->state, TurretState::Telling);
    turret->SetEnemyData(Route({{6, 0, 20}}));
    // No frame is stepped in between, so SetEnemyData itself has to reset the state and load the
    // full delay.
    EXPECT_EQ(turret->state, TurretState::Aiming);
    EXPECT_FLOAT_EQ(turret->timer, 0.1f);
}

}  // namespace
}  // namespace content
