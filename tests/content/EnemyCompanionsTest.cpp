/*
 * Steps soldiers on a stage frame by frame and checks the components that work beside the enemy
 * controller: the parachute descent, the bending of the spine towards the player and the sideways
 * roll. Most tests spawn a soldier with its own way points and tuning, run a fixed number of
 * frames and then read transforms, animator flags and states. A frame is 0.02 seconds, so 100 of
 * them make two seconds and the frame counts are part of what is tested. The last test checks that
 * the shipped templates carry the names and components this depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/world/Transform.h"
#include "game/enemies/CEnemyAir.h"
#include "game/enemies/CEnemyFlamethrower.h"
#include "game/enemies/CEnemyLookAtPlayer.h"
#include "game/enemies/CEnemyMelee.h"
#include "game/enemies/CEnemyRoll.h"
#include "game/enemies/CEnemyShooting.h"
#include "tests/content/SoldierStageSupport.h"

namespace content {
namespace {

using drennvale::CEnemyAir;
using drennvale::CEnemyController;
using drennvale::CEnemyRoll;
using drennvale::EnemyType;
using engine::Quaternion;
using engine::Vector3;

class EnemyCompanionsTest : public SoldierStageTest {
protected:
    // Sets useParachute to 1.0; the tests that call this rely on the soldier starting in the air
    // every time.
    drennvale::StageEnemyData Parachuted(std::vector<drennvale::EnemyWayPoint> points) {
        drennvale::StageEnemyData entry = Entry(std::move(points));
        entry.useParachute = 1.0f;
        return entry;
    }

    // A soldier standing where its neck is `height` above or below the player's aim point, `distance`
    // ahead of it, facing the player and aiming at it for ever.
    CEnemyController* Aimer(float height, float distance) {
        const Vector3 aim = player->target->position();
        // The offsets add up to 1 + 0.15 + 0.2 + 0.25 = 1.6. They must follow the skeleton, or the
        // neck misses the height asked for.
        const float neckHeight = 1.6f;  // hips 1, spine 0.15, chest 0.2, neck 0.25
        // With the aim point at 1.5 and a height of 3, the soldier's root goes to 1.5 + 3 - 1.6 =
        // 2.9, which brings its neck to 4.5.
        const Vector3 at(aim.x, aim.y + height - neckHeight, aim.z + distance);
        CEnemyController* soldier = SpawnSoldier(
            EnemyType::Soldier, Entry({Point(at, Move::Walk, Pose::Standing, 1000)}), Tuned(EnemyType::Soldier, 1000));
        // The soldier stands further along z than the player, so it is turned half round to face
        // back.
        soldier->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        return soldier;
    }
};

TEST_F(EnemyCompanionsTest, AParachutedSoldierStartsEightUpAndLandsOnItsPointInTwoSecondsWithAirSetBetween) {
    const Vector3 spawn(0, 0, 30);
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Parachuted({Point(spawn, Move::Walk, Pose::Standing, 5), Point({0, 0, 26})}),
                     Tuned(EnemyType::Soldier, 0.1f));
    auto* air = soldier->GetComponent<CEnemyAir>();
    ASSERT_NE(air, nullptr);
    engine::Animator* animator = AnimatorOf(soldier);
    // The soldier is lifted as part of the spawn, before any frame has run.
    EXPECT_EQ(soldier->transform()->position(), spawn + Vector3(0, 8, 0));
    EXPECT_TRUE(air->isOnAir);
    ASSERT_TRUE(air->parachute);
    EXPECT_TRUE(air->parachute->activeSelf());
    auto* shooting = soldier->GetComponent<drennvale::CEnemyShooting>();
    // These flags gather every frame of the descent, so a single bad frame is enough to fail the
    // checks after the loop.
    bool airAllTheWay = true;
    bool stayedOverItsPoint = true;
    bool attacked = false;
    // Covers 99 of the descent's 100 frames. The last one, which lands the soldier, is stepped
    // separately so that the states just before and after it can be compared.
    for (int i = 0; i < 99; ++i) {
        engine.Step(kDt);
        airAllTheWay = airAllTheWay && animator->GetBool("Air") && air->isOnAir;
        const Vector3 p = soldier->transform()->position();
        // Exact comparison is meant: a straight descent leaves x and z untouched.
        stayedOverItsPoint = stayedOverItsPoint && p.x == spawn.x && p.z == spawn.z;
        attacked = attacked || shooting->Shooting() || soldier->currentState != State::MovingToPoint;
    }
    EXPECT_TRUE(airAllTheWay);
    EXPECT_TRUE(stayedOverItsPoint);  // neither walks its route nor attacks while descending
    EXPECT_FALSE(attacked);
    // Eight units over 100 frames are 0.08 a frame, so after 99 frames just that much is left.
    EXPECT_NEAR(soldier->transform()->position().y, 8.0f / 100, 1e-3f);
    EXPECT_TRUE(AnimatorOf(soldier)->GetBool("Air"));
    engine.Step(kDt);  // two seconds
    EXPECT_NEAR(soldier->transform()->position().y, spawn.y, 1e-4f);
    EXPECT_FALSE(air->isOnAir);
    EXPECT_FALSE(animator->GetBool("Air"));
    constexpr int kFadeOut = engine::Animator::StringToHash("FadeOut");
    // The parachute's fade shows in its animator one frame after the landing.
    engine.Step(kDt);
    EXPECT_EQ(air->parachute->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortNameHash, kFadeOut);
    // Down: the route and the attacks begin.
    engine.Step(kDt);
    EXPECT_EQ(soldier->currentState, State::Aiming);
    FramesUntil([&] { return shooting->Shooting(); }, 100);
    EXPECT_TRUE(shooting->Shooting());
}

TEST_F(EnemyCompanionsTest, ASoldierShotOnTheWayDownLandsWhereItIsAndFallsAsACorpse) {
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Parachuted({Point({0, 0, 30})}), Tuned(EnemyType::Soldier, 100));
    auto* air = soldier->GetComponent<CEnemyAir>();
    engine.StepFrames(50, kDt);  // half way down
    soldier->enemyHealth->Kill();
    // The kill ends the parachute phase within one frame, while the body is still high up.
    engine.Step(kDt);
    EXPECT_FALSE(air->isOnAir);
    EXPECT_FALSE(AnimatorOf(soldier)->GetBool("Air"));
    const float landedAt = soldier->transform()->position().y;
    // After 50 frames of 0.08 the soldier is at about 8 - 4 = 4, so a height above 3 shows that it
    // was not put on the ground at once. The fall to exactly zero comes in the frames after.
    EXPECT_GT(landedAt, 3.0f);
    engine.StepFrames(100, kDt);
    EXPECT_EQ(soldier->transform()->position().y, 0.0f);
}

TEST_F(EnemyCompanionsTest, WithoutAParachuteDrawTheParachuteStaysHidden) {
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30})}), Tuned(EnemyType::Soldier, 100));
    auto* air = soldier->GetComponent<CEnemyAir>();
    EXPECT_FALSE(air->isOnAir);
    // The parachute object is present on this soldier too, so the check is for an inactive one and
    // not for a missing one.
    EXPECT_FALSE(air->parachute->activeSelf());
    EXPECT_EQ(soldier->transform()->position(), Vector3(0, 0, 30));
    EXPECT_FALSE(AnimatorOf(soldier)->GetBool("Air"));
}

TEST_F(EnemyCompanionsTest, TheSpineKeepsItsAnimatedPoseLevelWithThePlayerAndTiltsByThePitchOtherwise) {
    struct Case {
        const char* name;
        float height;  // of the neck above the player's aim point
        float tilt;    // expected pitch of the spine, degrees (down positive)
    };
    const float distance = 10.0f;
    // The height that gives a pitch of 30 degrees at this distance: 10 × tan 30° is about 5.77.
    const float rise = distance * std::tan(30.0f * engine::Mathf::Deg2Rad);
    const Case cases[] = {
        {"level", 0.0f, 0.0f}, {"above: looks down", rise, 30.0f}, {"below: looks up", -rise, -30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEnemyController* soldier = Aimer(c.height, distance);
        // Three seconds give the spine time to settle before its angle is measured.
        engine.StepFrames(150, kDt);
        ASSERT_TRUE(soldier->Aiming());
        const Quaternion rest = AnimatorOf(soldier)->GetBoneRestRotation(engine::HumanBodyBones::Spine);
        engine::Transform* spine = soldier->spine.get();
        // The level case compares the whole local rotation with the rest pose, which would also
        // reveal a twist that a pitch alone does not show.
        if (c.tilt == 0.0f) {
            EXPECT_LT(Quaternion::Angle(spine->localRotation(), rest), 0.05f);
        } else {
            // The spine's forward leans by the pitch about the soldier's right axis.
            const Vector3 lean = spine->rotation() * Vector3::forward;
            // Signed about the right axis, so a lean downwards comes out positive, as in the table
            // of cases.
            const float pitch =
                Vector3::SignedAngle(soldier->transform()->forward(), lean, soldier->transform()->right());
            EXPECT_NEAR(pitch, c.tilt, 0.3f);
        }
        // Takes this soldier out of play so that it does not act beside the one of the next case.
        soldier->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyCompanionsTest, TheSpineTurnsBackToItsAnimatedPoseOnceNotAiming) {
    // Three up at a distance of ten is a pitch of about 16.7 degrees, comfortably above the 10
    // asserted below.
    CEnemyController* soldier = Aimer(3.0f, 10.0f);
    engine.StepFrames(100, kDt);
    const Quaternion rest = AnimatorOf(soldier)->GetBoneRestRotation(engine::HumanBodyBones::Spine);
    // The spine must be bent first; otherwise it could pass the final check without ever having
    // turned back.
    ASSERT_GT(Quaternion::Angle(soldier->spine->localRotation(), rest), 10.0f);
    soldier->currentWayPoint.shootMode = Pose::None;  // stands without aiming
    engine.StepFrames(100, kDt);
    EXPECT_FALSE(soldier->Aiming());
    EXPECT_LT(Quaternion::Angle(soldier->spine->localRotation(), rest), 0.05f);
}

TEST_F(EnemyCompanionsTest, TheLookAtComponentBendsTheSpineByThePitchToThePlayer) {
    const float distance = 10.0f;
    // Puts the neck below the aim point by 10 × tan 20°, about 3.64, so the spine has to lean up,
    // which counts as -20 degrees.
    CEnemyController* soldier = Aimer(-distance * std::tan(20.0f * engine::Mathf::Deg2Rad), distance);
    engine.Step(kDt);
    // The companion alone bends this spine: the controller is left without its bones.
    auto* look = soldier->gameObject()->AddComponent<drennvale::CEnemyLookAtPlayer>();
    look->hips = soldier->hips.get();
    look->spine = soldier->spine.get();
    look->neck = soldier->neck.get();
    // The pointer is taken, and the companion given its bones, before the controller's references
    // are reset; afterwards they could no longer be read from it.
    engine::Transform* spine = soldier->spine.get();
    soldier->spine.reset();
    soldier->hips.reset();
    engine.StepFrames(150, kDt);
    const Vector3 lean = spine->rotation() * Vector3::forward;
    EXPECT_NEAR(Vector3::SignedAngle(soldier->transform()->forward(), lean, soldier->transform()->right()), -20.0f,
                0.3f);
    // The rotation the component reports must be the one the bone really has.
    EXPECT_LT(Quaternion::Angle(spine->localRotation(), look->spineRotation()), 1e-3f);
}

TEST_F(EnemyCompanionsTest, TwoRollsGoToTheSideAndBackFacingAsBefore) {
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30})}), Tuned(EnemyType::Soldier, 100));
    engine.Step(kDt);
    soldier->SetEnabled(false);  // the test aid rolls a standing enemy on its own
    auto* roll = soldier->gameObject()->AddComponent<CEnemyRoll>();
    const Vector3 start = soldier->transform()->position();
    const Quaternion facing = soldier->transform()->rotation();
    // Minus right is the soldier's left, so the first roll is expected to end there, rollDist
    // away.
    const Vector3 side = start - soldier->transform()->right() * roll->rollDist;
    constexpr int kRollState = engine::Animator::StringToHash("Roll");

    // Starts a roll by key where the build listens for one and by message elsewhere, so both
    // builds test the same movement. KeyEnabled has to stay constexpr for this choice.
    const auto press = [&] {
        if constexpr (CEnemyRoll::KeyEnabled()) {
            engine::InputScript::KeyTap(engine::KeyCode::R);
        } else {
            soldier->SendMessage("DoRoll");
        }
    };
    press();
    engine.Step(kDt);
    EXPECT_TRUE(roll->isRolling());
    // While rolling, the soldier faces the way it travels, a quarter turn to the left; its former
    // facing returns when the roll ends.
    EXPECT_LT(Quaternion::Angle(soldier->transform()->rotation(), facing * Quaternion::Euler(0, -90, 0)), 1e-2f);
    engine.Step(kDt);
    EXPECT_TRUE(soldier->IsPlayingState(kRollState));
    // With the two steps above this makes 32 frames, or 0.64 seconds, within which a roll must be
    // over. The second roll gets the same 32 in one go.
    engine.StepFrames(30, kDt);
    EXPECT_FALSE(roll->isRolling());
    // A squared distance below 1e-6 means within a thousandth of a unit.
    EXPECT_LT((soldier->transform()->position() - side).sqrMagnitude(), 1e-6f);
    EXPECT_LT(Quaternion::Angle(soldier->transform()->rotation(), facing), 1e-2f);

    // The same request now goes the other way, so the soldier ends at its start and not a further
    // rollDist to the left.
    press();
    engine.StepFrames(32, kDt);
    EXPECT_FALSE(roll->isRolling());
    EXPECT_LT((soldier->transform()->position() - start).sqrMagnitude(), 1e-6f);
    EXPECT_LT(Quaternion::Angle(soldier->transform()->rotation(), facing), 1e-2f);
}

TEST_F(EnemyCompanionsTest, TheRollKeyWorksOnlyInDeveloperBuilds) {
    CEnemyController* soldier =
        SpawnSoldier(EnemyType::Soldier, Entry({Point({0, 0, 30})}), Tuned(EnemyType::Soldier, 100));
    engine.Step(kDt);
    soldier->SetEnabled(false);
    auto* roll = soldier->gameObject()->AddComponent<CEnemyRoll>();
    engine.Step(kDt);
    engine::InputScript::KeyTap(engine::KeyCode::R);
    engine.Step(kDt);
    // One check for both builds: the key must start a roll where it is enabled and do nothing
    // elsewhere.
    EXPECT_EQ(roll->isRolling(), CEnemyRoll::KeyEnabled());
}

TEST_F(EnemyCompanionsTest, EveryShippedSoldierCarriesTheSoldiersAnimationNamesAndItsCompanions) {
    using Type = engine::AnimatorControllerParameterType;
    // Names and types are both checked, so a parameter of the right name but another type fails as
    // well.
    const std::vector<std::pair<const char*, Type>> parameters = {
        {"Forward", Type::Float}, {"Right", Type::Float},     {"Up", Type::Float},      {"Posture", Type::Float},
        {"Speed", Type::Float},   {"JumpSpeed", Type::Float}, {"Climbing", Type::Bool}, {"Air", Type::Bool},
        {"Roll", Type::Trigger},  {"Jump", Type::Trigger},    {"Hurt", Type::Trigger},  {"Fire", Type::Trigger},
        {"Die", Type::Trigger}};
    // Gives false for a missing state as well as for a state without the event, so a failure can
    // mean either.
    const auto eventOf = [](const engine::AnimatorController& c, const char* state, const char* function) {
        const int index = c.FindState(engine::Animator::StringToHash(state));
        if (index < 0) return false;
        for (const engine::AnimationEvent& e : c.states()[static_cast<size_t>(index)].events)
            if (e.functionName == function) return true;
        return false;
    };
    for (EnemyType type : {EnemyType::Soldier, EnemyType::Rocketeer, EnemyType::Sniper, EnemyType::Grenader,
                           EnemyType::Gunner, EnemyType::ShotGun, EnemyType::Flammer, EnemyType::Melee}) {
        SCOPED_TRACE(drennvale::ToString(type));
        // Made directly from the template, without the stage's spawning helpers, so the checks see
        // what the template itself carries.
        engine::GameObject* go = engine::Instantiate(EnemyTemplatePath(type), Vector3(0, 0, 40), Quaternion::identity);
        ASSERT_NE(go, nullptr);
        const engine::AnimatorController* c = go->GetComponent<engine::Animator>()->runtimeAnimatorController();
        ASSERT_NE(c, nullptr);
        for (const auto& [name, kind] : parameters) {
            const int index = c->FindParameter(engine::Animator::StringToHash(name));
            // A name that is not found gives a negative index, which must not reach the parameter
            // list on the next line.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(c->parameters()[static_cast<size_t>(index)].type, kind) << name;
        }
        for (int state :
             {CEnemyController::kMovingState, CEnemyController::kShootState, CEnemyController::kTakeDamageState})
            EXPECT_GE(c->FindState(state), 0);
        EXPECT_TRUE(eventOf(*c, "Jump", CEnemyController::kOnJumpStarted));
        // Comparing with the type tests both sides: Melee must have the event and the other seven
        // kinds must not. The companion checks below work the same way.
        EXPECT_EQ(eventOf(*c, "Shoot", drennvale::CEnemyMelee::kOnMeleeAttackEnd), type == EnemyType::Melee);
        EXPECT_GE(c->FindParameter(engine::Animator::StringToHash("Shooting")), 0);
        EXPECT_NE(go->GetComponent<CEnemyController>(), nullptr);
        EXPECT_NE(go->GetComponent<CEnemyAir>(), nullptr);
        EXPECT_EQ(go->GetComponent<drennvale::CEnemyFlamethrower>() != nullptr, type == EnemyType::Flammer);
        EXPECT_EQ(go->GetComponent<drennvale::CEnemyMelee>() != nullptr, type == EnemyType::Melee);
        // Switched off before the next kind is placed on the same spot.
        go->SetActive(false);
    }
}

}  // namespace
}  // namespace content
