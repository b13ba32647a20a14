/*
 * Drives the enemy preview by calling Simulate with chosen time steps, and checks its life time,
 * parachute, bursts, rolls and jumps. Tune sets the enemy definition first; then Start, or Make
 * followed by SetEnemyData, puts a preview on its route, and the tests step it and read its fields
 * and animator. Make is used where a field such as isStatic or suicider has to be in place before
 * the data arrives. Expected times are compared as step counts, mostly with a tolerance of about
 * one step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "game/enemies/CEnemyControllerSimulator.h"
#include "tests/content/PreviewSupport.h"

namespace content {
namespace {

using drennvale::CEnemyControllerSimulator;
using drennvale::EnemyType;
using engine::Vector3;

class SoldierPreviewTest : public PreviewTest {
protected:
    static bool Playing(const CEnemyControllerSimulator* preview, std::string_view state) {
        return preview->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(SoldierPreviewTest, ALifeRangeDecidesWhenAndHowThePreviewDies) {
    struct Case {
        const char* name;
        engine::Vector2 life;
        bool isStatic;
        float diesAt;  // seconds; below 0: never
        bool playsDeath;
    };
    const Case cases[] = {
        {"never", {0, 0}, false, -1, false},
        {"three seconds", {3, 3}, false, 3, true},
        {"static", {3, 3}, true, 3, false},
    };
    // A step of 1/32 s is exact in binary, so the sums carry no rounding error and the death can
    // be pinned to one step. A life of 3 s is 96 steps; the 97th is the first past it, and Dead()
    // follows 64 steps later, in step 161.
    constexpr float dt = 1.0f / 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tune(EnemyType::Soldier, 100);
        // A long walk: the life ends on the way.
        const auto entry = Entry(EnemyType::Soldier, {Point({0, 0, 10}), Point({0, 0, 100})});
        auto* preview = Make<CEnemyControllerSimulator>(EnemyType::Soldier, {0, 0, 10});
        preview->isStatic = c.isStatic;
        preview->SetEnemyData(entry, {0, 0, 0}, 0, c.life);
        const auto* animator = preview->GetComponent<engine::Animator>();
        // The count is taken after SetEnemyData, so animator steps made during the setup do not
        // disturb the comparison.
        const int stepsBefore = animator->stepCount();

        int deathStep = -1, deadStep = -1;
        for (int step = 1; step <= 10 * 32 && deadStep < 0; ++step) {
            preview->Simulate(dt);
            if (preview->dead && deathStep < 0) {
                deathStep = step;
                EXPECT_EQ(Playing(preview, "Die"), c.playsDeath);
            }
            if (preview->Dead()) deadStep = step;
            // Until its death a static preview neither moves nor steps its animator. Afterwards
            // the animator does advance, although the Die state is not played.
            if (c.isStatic && !preview->dead) {
                EXPECT_EQ(preview->transform()->position(), Vector3(0, 0, 10));
                EXPECT_EQ(animator->stepCount(), stepsBefore);
            }
        }
        if (c.diesAt < 0) {
            EXPECT_EQ(deathStep, -1);
            EXPECT_FALSE(preview->Dead());
            continue;
        }
        // The death comes in the first step past its time; the report of it two seconds later.
        EXPECT_EQ(deathStep, static_cast<int>(c.diesAt * 32) + 1);
        EXPECT_EQ(deadStep, deathStep + 2 * 32);
        if (c.isStatic) {
            EXPECT_GT(animator->stepCount(), stepsBefore);
        }
        // A corpse never walks on.
        const Vector3 where = preview->transform()->position();
        // In 200 s a preview that still walked would cover the 90 units of its route at any pace
        // above 0.45 units per second, so even slow drift would show.
        for (int i = 0; i < 200 * 32; ++i) preview->Simulate(dt);
        EXPECT_EQ(preview->transform()->position(), where);
        EXPECT_TRUE(preview->Dead());
    }
}

TEST_F(SoldierPreviewTest, TheLifeBarFacesTheViewAndEmptiesOverTheLifeTime) {
    Tune(EnemyType::Soldier, 100);
    auto* preview = Start<CEnemyControllerSimulator>(
        Entry(EnemyType::Soldier, {Point({0, 0, 10}, Move::Walk, Pose::None, 100)}), {0, 0, 0}, {3, 3});
    engine::GameObject* eye = engine::GameObject::Create("View");
    // A tilted and turned view makes sure that the bar cannot match it just by keeping a default
    // rotation.
    eye->transform()->SetRotation(engine::Quaternion::Euler(20, 30, 0));
    auto* view = eye->AddComponent<engine::Camera>();
    engine::Image* bar = preview->lifebar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        // 24 steps are 0.75 s, a quarter of the 3 s life, so each round takes 0.25 off the bar.
        for (int i = 0; i < 24; ++i) preview->Simulate(1.0f / 32);
        preview->DrawLifeBar(view);
        EXPECT_NEAR(bar->fillAmount(), expected, 1e-4f);
    }
    EXPECT_LT(engine::Quaternion::Angle(bar->transform()->parent()->rotation(), eye->transform()->rotation()), 0.01f);
    // No view: nothing changes.
    preview->Simulate(0.5f);
    // By now 2.75 s of the life are gone, and a redraw would bring the bar down to about 0.08. It
    // has to stay at 0.25, the value of the last draw with a view.
    preview->DrawLifeBar(nullptr);
    EXPECT_NEAR(bar->fillAmount(), 0.25f, 1e-4f);
}

TEST_F(SoldierPreviewTest, ASuiciderDiesOneStepPastItsRoutesEndAndIsDeadAtOnce) {
    Tune(EnemyType::Soldier, 100);
    auto* preview = Make<CEnemyControllerSimulator>(EnemyType::Soldier, {0, 0, 10});
    preview->suicider = true;
    // A life of 1 s does not count: a suicider's life ends with its route.
    preview->SetEnemyData(Entry(EnemyType::Soldier, {Point({0, 0, 10}), Point({0, 0, 14})}), {0, 0, 0}, 0, {1, 1});
    const int steps = StepUntil(preview, 0.02f, 500, [&] { return preview->dead; });
    // Outliving the given 1 s shows that the end of the route, and not the life, set the time of
    // death.
    EXPECT_GT(steps * 0.02f, 1.0f);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 14)).sqrMagnitude(), 0.01f);
    // The two seconds that otherwise lie between the death and its report do not apply to a
    // suicider.
    EXPECT_TRUE(preview->Dead());
    EXPECT_TRUE(Playing(preview, "Die"));
}

TEST_F(SoldierPreviewTest, AParachuteBringsThePreviewDownTwelveUnitsInFiveSecondsBeforeItsRoute) {
    Tune(EnemyType::Soldier, 100);
    auto entry = Entry(EnemyType::Soldier, {Point({2, 0, 10}), Point({2, 0, 14})});
    entry.useParachute = 1;
    auto* preview = Start<CEnemyControllerSimulator>(entry);
    auto* chute = preview->parachute.get();
    const auto* animator = preview->GetComponent<engine::Animator>();
    EXPECT_EQ(preview->transform()->position(), Vector3(2, 12, 10));
    EXPECT_TRUE(chute->activeSelf());
    EXPECT_TRUE(animator->GetBool("Air"));

    // The descent is even: 12 units in 5 s are 2.4 units per second, so half the time leaves half
    // the height. The route has to wait meanwhile, with currentPoint still 0.
    for (int i = 0; i < 125; ++i) preview->Simulate(0.02f);  // 2.5 s
    EXPECT_NEAR(preview->transform()->position().y, 6.0f, 1e-3f);
    EXPECT_EQ(preview->currentPoint, 0);
    EXPECT_TRUE(Playing(preview, "Air"));
    // A restart in mid-descent starts over above the same spawn point.
    preview->SetEnemyData(entry, {0, 0, 0}, 0, {0, 0});
    EXPECT_EQ(preview->transform()->position(), Vector3(2, 12, 10));

    // The full 5 s are counted from the restart; had the first 2.5 s been kept, the landing would
    // come after half as long.
    const int steps = StepUntil(preview, 0.02f, 1000, [&] { return !preview->onAir; });
    EXPECT_NEAR(steps * 0.02f, 5.0f, 0.021f);
    EXPECT_EQ(preview->transform()->position(), Vector3(2, 0, 10));
    EXPECT_FALSE(chute->activeSelf());
    EXPECT_FALSE(animator->GetBool("Air"));
    EXPECT_EQ(preview->currentState, State::MovingToPoint);
    StepUntil(preview, 0.02f, 500, [&] { return preview->currentPoint == 1 && preview->pointReached; });
    EXPECT_LT((preview->transform()->position() - Vector3(2, 0, 14)).sqrMagnitude(), 0.01f);
}

TEST_F(SoldierPreviewTest, ABurstIsTimedByTheFirstWeaponEntry) {
    struct Case {
        int burstCount;
        float burstDelay;
        std::vector<float> fires;  // seconds after the attack began
        float endsAfter;
    };
    // Each shot is followed by the burst delay, the last one included, and then by the wait of 1
    // s: 3 * 0.2 + 1.0 = 1.6. With a delay of 0 only the wait is left. A burst count of 0 fires
    // nothing and ends the attack at once, without the wait.
    const Case cases[] = {
        {3, 0.2f, {0, 0.2f, 0.4f}, 1.6f},
        {3, 0, {0}, 1.0f},
        {0, 0.2f, {}, 0},
    };
    constexpr float dt = 0.01f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burstCount * 10 + c.burstDelay);
        drennvale::EnemyData& data = Tune(EnemyType::Soldier, 0.5f, c.burstCount, c.burstDelay, 1.0f);
        // A second entry never times an attack.
        data.weapons.push_back(data.weapons[0]);
        // Nine shots would differ from every expected list, so any use of the second entry would
        // show.
        data.weapons[1].burstCount = 9;
        auto* preview = Start<CEnemyControllerSimulator>(
            Entry(EnemyType::Soldier, {Point({0, 0, 10}, Move::Walk, Pose::Standing, 1000)}), {0, 0, 0});
        ExpectAttack(WatchAttack(preview, dt), c.fires, c.endsAfter, dt);
        EXPECT_EQ(preview->currentState, State::Aiming);
        engine::Object::DestroyImmediate(preview->gameObject());
    }
}

TEST_F(SoldierPreviewTest, AHeldAttackKeepsTheShootingBoolThroughItsBurst) {
    Tune(EnemyType::Flammer, 0.5f, 1, 0.4f, 1.0f, 0, 1);
    auto* preview = Start<CEnemyControllerSimulator>(
        Entry(EnemyType::Flammer, {Point({0, 0, 10}, Move::Walk, Pose::Standing, 1000)}), {0, 0, 0}, {0, 0}, 1);
    ASSERT_TRUE(preview->isShootingLoop);
    const auto* animator = preview->GetComponent<engine::Animator>();
    StepUntil(preview, 0.01f, 1000, [&] { return preview->currentState == State::Shooting; });
    EXPECT_TRUE(animator->GetBool("Shooting"));
    // The bool drops when the burst of 0.4 s ends, but the state stays Shooting for the 1 s wait
    // after it. The two spans are therefore measured one after the other, by different conditions.
    const int held = StepUntil(preview, 0.01f, 1000, [&] { return !animator->GetBool("Shooting"); });
    EXPECT_NEAR(held * 0.01f, 0.4f, 0.021f);
    EXPECT_EQ(preview->shotsFired, 0);  // a held attack sends no single shots
    const int after = StepUntil(preview, 0.01f, 1000, [&] { return preview->currentState != State::Shooting; });
    EXPECT_NEAR(after * 0.01f, 1.0f, 0.021f);
}

TEST_F(SoldierPreviewTest, ARollWithShootAndMoveStillTakesItsShotOnTheWay) {
    // The shot delay of 0.1 s is well inside the half second that a roll takes, so the shot falls
    // due before the arrival.
    Tune(EnemyType::Soldier, 0.1f, 1, 0.2f, 0.1f);
    drennvale::EnemyWayPoint rollTo = Point({0, 0, 16}, Move::Roll, Pose::Standing);
    rollTo.shootAndMove = true;
    auto* preview = Start<CEnemyControllerSimulator>(Entry(EnemyType::Soldier, {Point({0, 0, 10}), rollTo}));
    bool shotOnTheWay = false;
    StepUntil(preview, 0.01f, 1000, [&] {
        shotOnTheWay |= preview->shotsFired > 0 && !preview->pointReached;
        return preview->currentPoint == 1 && preview->pointReached;
    });
    EXPECT_TRUE(shotOnTheWay);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 16)).sqrMagnitude(), 0.01f);
}

TEST_F(SoldierPreviewTest, AFastRollAtACoarseStepStillLandsOnItsPoint) {
    Tune(EnemyType::Soldier, 100);
    // Ten units rolled in half a second: 20 units per second, two units in a step of 0.1 s.
    auto* preview = Start<CEnemyControllerSimulator>(
        Entry(EnemyType::Soldier, {Point({0, 0, 10}), Point({0, 0, 20}, Move::Roll, Pose::None, 100)}));
    preview->Simulate(0.1f);  // reaches its spawn point and sets off rolling
    ASSERT_EQ(preview->currentPoint, 1);
    // Five steps cover the ten units, and 7 leave some slack. A step of two units could jump
    // across the point, so the preview has to stop on it and then stay there through the 20
    // further steps.
    const int steps = StepUntil(preview, 0.1f, 50, [&] { return preview->pointReached; });
    EXPECT_LE(steps, 7);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 20)).sqrMagnitude(), 0.01f);
    for (int i = 0; i < 20; ++i) preview->Simulate(0.1f);
    EXPECT_LT((preview->transform()->position() - Vector3(0, 0, 20)).sqrMagnitude(), 0.01f);
}

TEST_F(SoldierPreviewTest, AJumpTakesOffAtTheAnimationEventAndLandsOnThePoint) {
    Tune(EnemyType::Soldier, 100);
    auto* preview = Start<CEnemyControllerSimulator>(
        Entry(EnemyType::Soldier, {Point({0, 0, 10}), Point({0, 1, 13}, Move::Jump, Pose::None, 100)}));
    preview->Simulate(0.02f);  // reaches its spawn point
    preview->Simulate(0.02f);  // and sets off
    ASSERT_EQ(preview->currentState, State::JumpingToPoint);
    StepUntil(preview, 0.02f, 100, [&] { return preview->jumpStarted; });
    EXPECT_EQ(preview->transform()->position(), Vector3(0, 0, 10));  // no flight before the take-off
    const int steps = StepUntil(preview, 0.02f, 500, [&] { return preview->currentState == State::Aiming; });
    EXPECT_LT(steps * 0.02f, 1.5f);
    EXPECT_EQ(preview->transform()->position(), Vector3(0, 1, 13));
}

TEST_F(SoldierPreviewTest, WithoutADefinitionThePreviewLogsAndStandsIdle) {
    // The capture has to exist before SetEnemyData, which already logs the first of the two
    // expected errors.
    engine::LogCapture log;
    auto* preview = Make<CEnemyControllerSimulator>(EnemyType::Soldier, {0, 0, 10});
    preview->enemyType = EnemyType::None;
    preview->SetEnemyData(Entry(EnemyType::Soldier, {Point({0, 0, 10}), Point({0, 0, 20})}), {0, 0, 0}, 0, {1, 1});
    EXPECT_TRUE(log.ContainsError("no enemy definition"));
    EXPECT_FALSE(preview->Previewable());
    // These 4 s are well past the life of 1 s, so without a definition the preview neither walks
    // its route nor dies.
    for (int i = 0; i < 200; ++i) preview->Simulate(0.02f);
    EXPECT_EQ(preview->transform()->position(), Vector3(0, 0, 10));
    EXPECT_FALSE(preview->Dead());
    preview->Simulate(-1.0f);
    EXPECT_TRUE(log.ContainsError("cannot be simulated"));
}

}  // namespace
}  // namespace content
