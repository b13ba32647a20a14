/*
 * Steps a simulated engine in fixed quarter-second frames and checks what four tween components do
 * to an object. A Config describes one setup, Make turns it into an object with a starting value
 * and an animator, and the returned Probe reads the animated property back as one float. The table
 * test compares that float frame by frame and then checks the enabled and active flags. The later
 * tests set fields directly on the component for what Config does not carry, such as real time or
 * time deviance. An Engine is built before Make is called, and fields are set before the first
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/tweens/SimpleAlpha.h"
#include "game/core/tweens/SimpleMove.h"
#include "game/core/tweens/SimpleRotate.h"
#include "game/core/tweens/SimpleScale.h"

using namespace engine;
using namespace drennvale;
using drennvale::Utils::SimpleAlpha;
using drennvale::Utils::SimpleMove;
using drennvale::Utils::SimpleRotate;
using drennvale::Utils::SimpleScale;

namespace {

// Binary-exact step: a 1 s motion takes four frames.
constexpr float kDt = 0.25f;

// Selects both the component that Make adds and the property that Probe::Read returns, so a new
// kind needs a case in both switches.
enum class Kind { Alpha, Move, Scale, Rotate };

// The defaults describe a one-second motion from 0 to 4, so one frame moves the value by 1. Cases
// name just the fields that differ, and designated initializers must keep the order of declaration
// here.
struct Config {
    float origin = 0;
    float target = 4;
    float time = 1;
    // Left negative, the way back takes as long as the way out: 4, 3, 2, 1, 0. With 0.5 it runs
    // twice as fast: 4, 2, 0.
    float timeReverse = -1;
    // Counts one-way legs: 1 ends after the way out, 2 after the way back, and -1 keeps going.
    // With 0 the motion plays once and the component stays enabled at the target.
    int repeat = 0;
    bool repeatSnap = false;
    float delay = 0;
    // Left negative, and with no start delay, the next cycle follows at once. A value of 0.5 holds
    // the end value for two more frames, 4, 4, 4, before the restart.
    float repeatDelay = -1;
    // Borrowed, not owned. Null leaves the component's own easing settings untouched.
    const AnimationCurve* curve = nullptr;
    // Make passes this on for Alpha and Move only; setting it on a Scale or Rotate case has no
    // effect.
    bool disableOnEnd = false;
};

// The animated value read back as one number: the alpha, x of the position or scale, the y angle.
struct Probe {
    GameObject* object = nullptr;
    Behaviour* animator = nullptr;
    Kind kind{};
    float Read() const {
        switch (kind) {
            case Kind::Alpha: return object->GetComponent<Image>()->color().a;
            case Kind::Move: return object->transform()->localPosition().x;
            case Kind::Scale: return object->transform()->localScale().x;
            // Gives the signed angle from zero, so a rotation held as 350 reads as -10 and can be
            // compared with a start below zero.
            case Kind::Rotate: return Mathf::DeltaAngle(0, object->transform()->localEulerAngles().y);
        }
        // Reached only if kind holds a value outside the enumerators.
        return 0;
    }
};

// A template, because the components are set through fields of the same name. The target is left
// to Make, since it is a float for alpha and a vector for the others.
template <class A>
void Configure(A* a, const Config& c) {
    a->time = c.time;
    a->timeReverse = c.timeReverse;
    a->repeat = c.repeat;
    a->repeatSnap = c.repeatSnap;
    a->delay = c.delay;
    a->repeatDelay = c.repeatDelay;
    if (c.curve) {
        a->easing = true;
        a->easingCurve = *c.curve;
    }
}

// The starting value goes onto the object before the animator is added, so it is in place whenever
// the animator captures its origin. The animator's fields follow AddComponent, so the tests rely
// on them being honoured from the first step on.
Probe Make(Kind kind, const Config& c) {
    Probe probe{GameObject::Create("Animated"), nullptr, kind};
    GameObject* o = probe.object;
    switch (kind) {
        case Kind::Alpha: {
            Color color = Color::white;
            color.a = c.origin;
            o->AddComponent<Image>()->SetColor(color);
            auto* a = o->AddComponent<SimpleAlpha>();
            Configure(a, c);
            a->target = c.target;
            // Directs the fade at the Image set up above; with false the Image keeps its alpha, as
            // a later test checks.
            a->canvas = true;
            a->disableOnEnd = c.disableOnEnd;
            probe.animator = a;
            break;
        }
        case Kind::Move: {
            o->transform()->SetLocalPosition({c.origin, 0, 0});
            auto* a = o->AddComponent<SimpleMove>();
            Configure(a, c);
            a->target = {c.target, 0, 0};
            a->disableOnEnd = c.disableOnEnd;
            probe.animator = a;
            break;
        }
        case Kind::Scale: {
            // The y and z scales are 1 at both ends, so x alone carries the motion that Read
            // returns.
            o->transform()->SetLocalScale({c.origin, 1, 1});
            auto* a = o->AddComponent<SimpleScale>();
            Configure(a, c);
            a->target = {c.target, 1, 1};
            probe.animator = a;
            break;
        }
        case Kind::Rotate: {
            o->transform()->SetLocalEulerAngles({0, c.origin, 0});
            auto* a = o->AddComponent<SimpleRotate>();
            Configure(a, c);
            a->target = {0, c.target, 0};
            probe.animator = a;
            break;
        }
    }
    return probe;
}

// Puts the whole run into a failure message, which makes a motion shifted by one frame easy to
// tell from a wrong curve.
std::string Show(const std::vector<float>& values) {
    std::string out;
    for (float v : values) out += std::to_string(v) + " ";
    return out;
}

// The first frame still shows the origin, so sample n stands for (n - 1) * 0.25 s of motion.
// Scaling from 1 to 3 therefore gives 1, 1.5, 2, 2.5 and reaches 3 on the fifth frame.
TEST(TweenAnimatorsTest, SampledOverSteppedFramesTheyFollowTheirCurves) {
    // Tops out at 0.5, so a move to 4 settles at 2 and a rotation to 40 settles at 20, both still
    // enabled. Scale with the same curve ends on time and snaps back to 1.
    const AnimationCurve halfWay = AnimationCurve::Linear(0, 0, 1, 0.5f);
    struct Case {
        const char* name;
        Kind kind;
        Config config;
        std::vector<float> samples;  // after each frame
        // The component's own flag after the last sample. It stays true when disableOnEnd switches
        // off the object instead.
        bool enabledAfter;
        bool activeAfter = true;
    };
    const Case cases[] = {
        {"scale once, stays at the end", Kind::Scale, {.origin = 1, .target = 3}, {1, 1.5f, 2, 2.5f, 3, 3, 3}, true},
        {"scale repeat 1 snaps back when it switches off",
         Kind::Scale,
         {.origin = 1, .target = 3, .repeat = 1},
         {1, 1.5f, 2, 2.5f, 1, 1},
         false},
        {"move repeat 2 goes out and back", Kind::Move, {.repeat = 2}, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0}, false},
        {"move forever with snap restarts from the origin",
         Kind::Move,
         {.repeat = -1, .repeatSnap = true},
         {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0},
         true},
        {"the way back takes timeReverse",
         Kind::Move,
         {.timeReverse = 0.5f, .repeat = 2},
         {0, 1, 2, 3, 4, 4, 2, 0, 0},
         false},
        {"a delay holds the start", Kind::Move, {.delay = 0.5f}, {0, 0, 0, 1, 2, 3, 4, 4}, true},
        {"a repeat delay waits between cycles",
         Kind::Move,
         {.repeat = -1, .repeatSnap = true, .repeatDelay = 0.5f},
         {0, 1, 2, 3, 4, 4, 4, 0, 1},
         true},
        {"alpha fades by elapsed time",
         Kind::Alpha,
         {.origin = 1, .target = 0, .repeat = 1},
         {1, 0.75f, 0.5f, 0.25f, 0, 0},
         false},
        {"rotate takes the shorter arc", Kind::Rotate, {.origin = -10, .target = 10}, {-10, -5, 0, 5, 10, 10}, true},
        {"an easing curve short of 1 never ends a move",
         Kind::Move,
         {.repeat = 1, .curve = &halfWay},
         {0, 0.5f, 1, 1.5f, 2, 2, 2, 2, 2, 2},
         true},
        {"an easing curve short of 1 never ends a rotation",
         Kind::Rotate,
         {.target = 40, .repeat = 1, .curve = &halfWay},
         {0, 5, 10, 15, 20, 20, 20, 20},
         true},
        {"scale ends by elapsed time whatever the curve",
         Kind::Scale,
         {.origin = 1, .target = 3, .repeat = 1, .curve = &halfWay},
         {1, 1.25f, 1.5f, 1.75f, 1, 1},
         false},
        {"alpha with disableOnEnd deactivates the object",
         Kind::Alpha,
         {.origin = 1, .target = 0, .repeat = 1, .disableOnEnd = true},
         {1, 0.75f, 0.5f, 0.25f, 0, 0},
         true,
         false},
    };
    for (const Case& c : cases) {
        // Random state is shared between cases, so it is reset to give them the same start
        // whatever their order.
        Random::Reset();
        Engine engine;
        const Probe probe = Make(c.kind, c.config);
        std::vector<float> samples;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            engine.Step(kDt);
            samples.push_back(probe.Read());
        }
        ASSERT_EQ(samples.size(), c.samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(samples[i], c.samples[i], 1e-4f) << c.name << " frame " << i + 1 << ": " << Show(samples);
        EXPECT_EQ(probe.animator->enabled(), c.enabledAfter) << c.name;
        EXPECT_EQ(probe.object->activeSelf(), c.activeAfter) << c.name;
    }
}

// The first five frames run 0, 1, 2, 3, 4 and the object switches itself off on reaching 4. The
// direction has flipped by then, so the next activation runs from 4 back to 0 and flips it again.
TEST(TweenAnimatorsTest, DisableOnEndRearmsAndEverySecondActivationPlaysTheWayBack) {
    Engine engine;
    const Probe probe = Make(Kind::Move, {.repeat = 1, .disableOnEnd = true});
    engine.StepFrames(5, kDt);
    ASSERT_FALSE(probe.object->activeSelf());
    EXPECT_FLOAT_EQ(probe.Read(), 4);
    auto* move = probe.object->GetComponent<SimpleMove>();
    // The repeat count reads as configured after the run, which leaves the next activation a leg
    // to play.
    EXPECT_EQ(move->repeat, 1);
    EXPECT_TRUE(move->back());

    probe.object->SetActive(true);
    std::vector<float> samples;
    for (int i = 0; i < 5; ++i) {
        engine.Step(kDt);
        samples.push_back(probe.Read());
    }
    // Exact comparison works here because quarter steps over a distance of 4 have no rounding in
    // binary.
    EXPECT_EQ(samples, (std::vector<float>{4, 3, 2, 1, 0}));
    EXPECT_FALSE(probe.object->activeSelf());
    EXPECT_FALSE(move->back());
}

// In the three pairs time minus deviance is 0, 0 and -1, so no positive duration is left. Three
// frames are stepped but one error is expected: the animator disables itself at the first
// complaint and never moves the object.
TEST(TweenAnimatorsTest, ACycleNoLongerThanItsDevianceIsABadSetup) {
    for (const auto& [time, deviance] : {std::pair{1.0f, 1.0f}, std::pair{0.0f, 0.0f}, std::pair{-1.0f, 0.0f}}) {
        Engine engine;
        LogCapture capture;
        GameObject* object = GameObject::Create("Animated");
        auto* move = object->AddComponent<SimpleMove>();
        move->time = time;
        move->timeDeviance = deviance;
        move->target = {4, 0, 0};
        engine.StepFrames(3, kDt);
        EXPECT_FALSE(move->enabled());
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Bad Setup!"});
        EXPECT_EQ(object->transform()->localPosition(), Vector3::zero);
    }
}

// Three frames are half a second of motion, so the real-time animator is half way to 4 while the
// other has not left 0.
TEST(TweenAnimatorsTest, RealTimeAnimatorsRunWhilePausedAndGameTimeOnesWait) {
    Engine engine;
    Time::SetTimeScale(0);
    const Probe game = Make(Kind::Move, {});
    const Probe real = Make(Kind::Move, {});
    real.object->GetComponent<SimpleMove>()->useRealTime = true;
    engine.StepFrames(3, kDt);
    EXPECT_FLOAT_EQ(game.Read(), 0);
    EXPECT_FLOAT_EQ(real.Read(), 2);
}

// Six frames outlast the one-second fade, so the alpha would be 0 by now if the animator had
// touched the Image.
TEST(TweenAnimatorsTest, AlphaWithoutCanvasLeavesTheGraphicAlone) {
    Engine engine;
    const Probe probe = Make(Kind::Alpha, {.origin = 1, .target = 0});
    probe.object->GetComponent<SimpleAlpha>()->canvas = false;
    engine.StepFrames(6, kDt);
    EXPECT_FLOAT_EQ(probe.Read(), 1);
}

TEST(TweenAnimatorsTest, CanvasMoveAnimatesTheAnchoredPosition) {
    Engine engine;
    RectTransform* rect = RectTransform::Create("Panel");
    rect->SetAnchoredPosition({10, 20});
    auto* move = rect->gameObject()->AddComponent<SimpleMove>();
    move->canvas = true;
    // The target is an absolute position, not an offset: half way from 10 to 30 is 20. The y value
    // is the same at both ends.
    move->target = {30, 20, 0};
    engine.StepFrames(3, kDt);  // half way
    EXPECT_EQ(rect->anchoredPosition(), Vector2(20, 20));
}

TEST(TweenAnimatorsTest, ReenablingContinuesFromTheSameOrigin) {
    Engine engine;
    const Probe probe = Make(Kind::Scale, {.origin = 1, .target = 3});
    engine.StepFrames(3, kDt);
    probe.animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(probe.Read(), 1);  // back at the origin, elapsed time cleared
    // A scale set while the animator is off must not become the new origin; 5 is overwritten with
    // 1 on the next frame.
    probe.object->transform()->SetLocalScale({5, 1, 1});
    probe.animator->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(probe.Read(), 1);  // restarts from the captured origin, not the new scale
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(probe.Read(), 1.5f);
}

}  // namespace
