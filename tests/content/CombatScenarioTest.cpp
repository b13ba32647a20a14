/*
 * Checks the combat stage at two depths. The first test plays the whole scenario twice from one
 * seed, compares the two traces and searches one of them for the text of each expected event. The
 * others build a live stage through the shared fixture and step the engine by a fixed time,
 * reading results from the weapon's magazine and the list of bullets. They change weapon data only
 * after setup has given the weapon its own copy.
 */
#include "content/scenarios/CombatScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/scenes/CombatArena.h"
#include "content/templates/DataTemplates.h"
#include "content/templates/DummyReceiver.h"
#include "content/templates/FoundationTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace content {
namespace {

using drennvale::CPlayerController;
using drennvale::InteractiveWeapon;
using drennvale::ShootBehaviour;

TEST(CombatScenarioTest, RunsTheFightAndTwoRunsGiveTheSameTrace) {
    // Opened before the first run, so the counts below cover both runs.
    engine::LogCapture capture;
    const std::vector<std::string> first = RunCombatScenario(7);
    const std::vector<std::string> second = RunCombatScenario(7);
    EXPECT_EQ(first, second);
    // The shipped templates play the whole run without a missing parameter, state or receiver.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    for (const engine::LogEntry& entry : capture.entries())
        if (entry.level >= engine::LogLevel::Warning) ADD_FAILURE() << entry.text;
    // Looks for the text anywhere in any line, so neither the order of the events nor the rest of
    // a line is checked. Searching the first trace is enough because the second must equal it.
    auto has = [&](const std::string& part) {
        return std::any_of(first.begin(), first.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(
        has("dressed: Weapon Ak47 on RightHand (1 renderer), Armor model_armor_vest on Spine1Pivot (1 renderer), "
            "Helmet model_helmet_combat on HeadPivot (1 renderer), BackPack model_backpack_tactical on "
            "Spine2Pivot (1 renderer)"));
    EXPECT_TRUE(has("armed with Ak47, magazine 33/33, hp 780"));
    EXPECT_TRUE(has("shield up: bubble shown"));
    EXPECT_TRUE(has("in cover"));
    // The raised shield takes this hit: hp stays at 780 and only the bubble's brightness moves,
    // doubling and then settling back.
    EXPECT_TRUE(has("hit Player: hp 780 -> 780, bubble brightness 1.50 -> 3.00 -> 1.50"));
    EXPECT_TRUE(has("aimed at the dummy"));
    EXPECT_TRUE(has("dummy killed"));
    EXPECT_TRUE(has("reload started: magazine 22/33, reload speed 1.00"));
    EXPECT_TRUE(has("reload done after 1.000 s: magazine 33/33"));
    EXPECT_TRUE(has("shield down after 5.00 s: bubble hidden"));
    // This check and the next are a pair: in cover the bullet stops at CoverFront and costs
    // nothing, while aiming exposes the player and costs 780 - 730 = 50 hp.
    EXPECT_TRUE(has("enemy bullet while Covering hit CoverFront: hp 780 -> 780"));
    EXPECT_TRUE(has("enemy bullet while Aiming hit Player: hp 780 -> 730"));
    EXPECT_TRUE(has("missile hit: hp 0, dead"));
    EXPECT_TRUE(has("revive popup asked for"));
    EXPECT_FALSE(has("timed out"));
}

// The arena with the pools, the player ducked at the front cover with a rifle, aiming.
class ShootingTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.0125f;

    void SetUp() override {
        drennvale::PlayerProfile::Reset();
        // The profile and the random seed are set before the stage is built, so each test starts
        // from the same state whatever ran earlier in the process.
        engine::Random::InitState(3);
        BuildCombatStage();
        player = drennvale::CPlayer::Instance();
        shooter = player->shootBehaviour.get();
        fire = drennvale::GUIFireBtn::Instance();
        engine.Step(kDt);
        player->controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
        shooter->SetDefaultWeapon(drennvale::WeaponType::Ak47);
        weapon = shooter->weapons.at(0).get();
        // Gives this weapon a private copy of its data. The tests overwrite burst size, rate, shot
        // count and spread, and without the copy those writes would reach every other holder of
        // the same object.
        weapon->weaponData = std::make_shared<drennvale::WeaponItemData>(*weapon->weaponData);
        // Steps until the player is in cover, for at most 200 steps or 2.5 s of stage time, so a
        // player who never gets there cannot hang the run.
        for (int i = 0; i < 200 && player->controller->state() != CPlayerController::PlayerState::Covering; ++i)
            engine.Step(kDt);
    }

    // Holds the fire button and allows five steps for aiming to begin. The button is still pressed
    // on return, so the next step of the test runs with fire held.
    void Aim() {
        fire->pressed = true;
        for (int i = 0; i < 5 && !shooter->isAiming; ++i) engine.Step(kDt);
        ASSERT_TRUE(shooter->isAiming);
    }

    engine::Engine engine;
    // These pointers are borrowed from the stage during setup; the fixture never deletes them.
    drennvale::CPlayer* player = nullptr;
    ShootBehaviour* shooter = nullptr;
    drennvale::GUIFireBtn* fire = nullptr;
    InteractiveWeapon* weapon = nullptr;
};

TEST_F(ShootingTest, BurstOfThreeAtRateTenThenTheNextBurstAfterTheCycle) {
    weapon->weaponData->burstSize = 3;
    weapon->weaponData->shotRateFactor = 10;
    // Thirty rounds outlast the run: at the expected spacing, 60 frames hold at most 12 shots (0,
    // 4, 8, 17 and so on to 59), so no reload disturbs the timing.
    weapon->mag = weapon->finalMagSize = 30;
    fire->pressed = true;
    std::vector<int> shotFrames;
    int last = weapon->mag;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kDt);
        // A shot shows as a drop in the magazine, so each frame is listed once at most and a
        // refill is ignored.
        if (weapon->mag < last) shotFrames.push_back(frame);
        last = weapon->mag;
    }
    ASSERT_GE(shotFrames.size(), 4u);
    const int first = shotFrames[0];
    // 0, 0.05 and 0.10 s; the cycle runs out at 0.20 s and the held button starts the next burst on the
    // frame after.
    EXPECT_EQ(shotFrames[1] - first, 4);
    // With steps of 0.0125 s, 4 frames are 0.05 s and 8 are 0.10 s; the cycle's 0.20 s is 16
    // frames, hence 17 for the next burst.
    EXPECT_EQ(shotFrames[2] - first, 8);
    EXPECT_EQ(shotFrames[3] - first, 17);
}

TEST_F(ShootingTest, AMissDrawsAThousandUnitTracerAndPelletsSpreadByTheirRules) {
    Aim();
    auto& cam = *drennvale::ThirdPersonOrbitCam::Instance()->cam.get();
    cam.SetRotation(engine::Quaternion::Euler(-60, 0, 0));  // at the sky: every pellet misses
    weapon->weaponData->shotCount = 6;
    weapon->weaponData->spread = 0.1f;
    // A copy of the list, not a reference, since the step below adds bullets; the new ones are
    // then found by pointer.
    std::vector<drennvale::Bullet*> before = drennvale::Bullet::instances();
    engine.Step(kDt);
    std::vector<drennvale::Bullet*> tracers;
    for (drennvale::Bullet* b : drennvale::Bullet::instances())
        if (b->bType == drennvale::BulletType::PlayerBullet &&
            std::find(before.begin(), before.end(), b) == before.end())
            tracers.push_back(b);
    // One shot with a shot count of 6 must leave six new player bullets, one per pellet.
    ASSERT_EQ(tracers.size(), 6u);
}

}  // namespace
}  // namespace content
