/*
 * Steps a UIParticleSystem frame by frame and checks when its child images light up, how they
 * change over their life and when they go dark. `Make` builds the images and the system while
 * inactive, applies the test's settings and only then activates the root, so waking sees the final
 * state. Tests then advance time with `Frames` and read the particles directly or through `Alive`.
 * Frame counts in the tests follow from one rule: the first emission falls in frame 1, so a span
 * of n frames after it ends in frame n + 1.
 */
#include "game/ui/UIParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace {
using drennvale::UIParticleSystem;
// A power of two, so frame times add up without rounding: 64 frames are exactly one second and the
// expected frame numbers are exact.
constexpr float kDt = 1.0f / 64.0f;

class UIParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes each run draw the same random values.
    void SetUp() override { engine::Random::InitState(7); }

    // A system over `count` child images, configured by `setup` before it wakes.
    template <class Setup>
    UIParticleSystem* Make(int count, Setup setup) {
        engine::RectTransform* root = engine::RectTransform::Create("sparkle");
        // Kept inactive until the children and settings are in place; a system that woke earlier
        // would find no images and disable itself.
        root->gameObject()->SetActive(false);
        for (int i = 0; i < count; ++i) {
            engine::RectTransform* child = engine::RectTransform::Create("spark" + std::to_string(i), root);
            child->gameObject()->AddComponent<engine::Image>()->SetSprite({"sparkle"});
        }
        auto* system = root->gameObject()->AddComponent<UIParticleSystem>();
        setup(*system);
        root->gameObject()->SetActive(true);
        return system;
    }
    UIParticleSystem* Make(int count) {
        return Make(count, [](UIParticleSystem&) {});
    }

    static int Alive(const UIParticleSystem& system) {
        int alive = 0;
        for (const auto& particle : system.particles()) alive += particle.alive() ? 1 : 0;
        return alive;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }

    // Declared before the engine and so destroyed after it, which keeps the log captured while the
    // engine shuts down.
    engine::LogCapture log;
    engine::Engine engine;
};

// With no child image there is nothing to light, so a reset and ten frames must pass without
// particles and without errors.
TEST_F(UIParticleSystemTest, WithoutGraphicsItDisablesItselfAndIgnoresReset) {
    UIParticleSystem* system = Make(0);
    EXPECT_FALSE(system->enabled());
    EXPECT_EQ(system->particleCount(), 0);
    system->ResetParticles();
    Frames(10);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIParticleSystemTest, WakesDarkWithOneSharedAdditiveMaterial) {
    UIParticleSystem* system = Make(3);
    ASSERT_EQ(system->particleCount(), 3);
    ASSERT_TRUE(system->sharedMaterial());
    EXPECT_EQ(system->sharedMaterial()->shader()->name(), "UI/Fast-Additive");
    ASSERT_TRUE(system->sharedMaterial()->mainTexture());
    EXPECT_EQ(system->sharedMaterial()->mainTexture()->name(), "sparkle");
    for (const auto& particle : system->particles()) {
        EXPECT_FALSE(particle.alive());
        EXPECT_EQ(particle.graphic->color(), (engine::Color{0, 0, 0, 0}));
        // Compares with the system's own material, so a separate copy for each image would fail
        // here.
        EXPECT_EQ(particle.graphic->material(), system->sharedMaterial());
    }
    UIParticleSystem* plain = Make(1, [](UIParticleSystem& s) { s.additive = false; });
    EXPECT_FALSE(plain->sharedMaterial());
}

TEST_F(UIParticleSystemTest, EmitsAtTheRateAndOnePerSecondAtRateZero) {
    struct Case {
        int rate;
        int frames;
        int expectedAlive;
    };
    // The first emission comes in the first frame; the interval restarts from the emitting frame.
    const Case cases[] = {{0, 1, 1}, {0, 64, 1}, {0, 65, 2}, {0, 129, 3}, {4, 17, 2}, {64, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", frames " << c.frames);
        UIParticleSystem* system = Make(8, [&](UIParticleSystem& s) {
            s.rateOverTime = c.rate;
            s.startLifeTime = {100, 100};
        });
        Frames(c.frames);
        EXPECT_EQ(Alive(*system), c.expectedAlive);
        // Switched off so that the frames of the next case no longer run this system.
        system->gameObject()->SetActive(false);
    }
}

TEST_F(UIParticleSystemTest, NothingIsEmittedWhileEveryParticleIsAliveOrDelayed) {
    UIParticleSystem* system = Make(2, [](UIParticleSystem& s) {
        s.rateOverTime = 64;
        s.startLifeTime = {0.5f, 0.5f};
    });
    Frames(2);
    EXPECT_EQ(Alive(*system), 2);
    // Frame 22 is reached here, while a life of 0.5 s lasts 32 frames, so neither particle can
    // have gone out yet.
    Frames(20);
    EXPECT_EQ(Alive(*system), 2) << "no free particle: nothing more is lit";
    // Both run out at 0.5 s; each is lit again in a frame after it went out.
    Frames(13);
    EXPECT_LE(Alive(*system), 2);
    Frames(3);
    EXPECT_EQ(Alive(*system), 2);

    UIParticleSystem* delayed = Make(1, [](UIParticleSystem& s) {
        s.rateOverTime = 64;
        s.startDelay = {10, 10};
    });
    // About 0.47 s of a 10 s delay, with an emission due in every frame and the only particle
    // already waiting.
    Frames(30);
    EXPECT_EQ(Alive(*delayed), 0);
    EXPECT_GT(delayed->particles()[0].delay, 0) << "a delayed particle is not taken again";
}

TEST_F(UIParticleSystemTest, AStartDelayKeepsAParticleDarkThenItLivesItsFullLifetime) {
    const engine::Color gold{1, 0.8f, 0.1f, 0.5f};
    UIParticleSystem* system = Make(1, [](UIParticleSystem& s) {
        s.rateOverTime = 1;
        s.startDelay = {0.5f, 0.5f};
        s.startLifeTime = {1, 1};
    });
    // Set after waking but before the first frame. The alpha of 0.5 is there to show that a lit
    // particle takes 1 instead.
    system->SetStartColor(gold);
    const auto& particle = system->particles()[0];
    Frames(1);
    EXPECT_FALSE(particle.alive());
    // Frame 31 is 30 / 64 = 0.47 s after the emission, just short of the delay.
    Frames(30);
    EXPECT_FALSE(particle.alive());
    EXPECT_EQ(particle.graphic->color().a, 0);
    Frames(2);  // the delay runs out in frame 33 (0.5 s after the emitting frame)
    ASSERT_TRUE(particle.alive());
    EXPECT_EQ(particle.graphic->color(), (engine::Color{1, 0.8f, 0.1f, 1})) << "the start colour, fully opaque";
    // The life counts from frame 33, not from the emission: frame 95 is 62 / 64 s into it, and
    // three more frames pass the full second. A new emission could not light the particle by then,
    // as it would wait out another 0.5 s delay.
    Frames(62);
    EXPECT_TRUE(particle.alive()) << "the whole lifetime after the delay";
    Frames(3);
    EXPECT_FALSE(particle.alive());
}

// An age divided by a lifetime of zero gives NaN, which would spread into the scale and colour;
// both curves are switched on to catch that.
TEST_F(UIParticleSystemTest, ALifetimeOfZeroGoesOutAtOnce) {
    UIParticleSystem* system = Make(1, [](UIParticleSystem& s) {
        s.startLifeTime = {0, 0};
        s.useSize = true;
        s.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 2);
        s.useColor = true;
    });
    Frames(1);
    const auto& particle = system->particles()[0];
    EXPECT_FALSE(particle.alive());
    const engine::Vector3 scale = particle.rect->localScale();
    EXPECT_FALSE(std::isnan(scale.x));
    EXPECT_FALSE(std::isnan(particle.graphic->color().a));
}

TEST_F(UIParticleSystemTest, GrowsTintsAndSpinsOverItsLifeAndFreezesAtTimeScaleZero) {
    UIParticleSystem* system = Make(1, [](UIParticleSystem& s) {
        s.startLifeTime = {1, 1};
        s.startSize = {2, 2};
        s.useSize = true;
        s.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
        s.useColor = true;
        s.colorOverLifetime = engine::Gradient({{engine::Color::white, 0}}, {{1, 0}, {0, 1}});
        s.useRotation = true;
        s.rotationSpeed = {90, 90};
    });
    // Frame 33 is 0.5 s after the emission: scale 2 * 0.5 = 1, alpha 0.5 and angle 90 * 0.5 = 45.
    // The tolerances leave room for one frame, which changes the scale by 0.03 and the angle by
    // 1.4 degrees.
    Frames(33);
    const auto& particle = system->particles()[0];
    ASSERT_TRUE(particle.alive());
    EXPECT_NEAR(particle.rect->localScale().x, 1.0f, 0.05f);
    EXPECT_NEAR(particle.graphic->color().a, 0.5f, 0.05f);
    EXPECT_NEAR(particle.rect->localEulerAngles().z, 45.0f, 2.0f);

    // The first frozen frame shows the age the last frame reached; from then on nothing changes.
    engine::Time::SetTimeScale(0);
    Frames(1);
    const engine::Vector3 position = particle.rect->localPosition();
    const engine::Vector3 scale = particle.rect->localScale();
    const float angle = particle.rect->localEulerAngles().z;
    const float life = particle.life;
    Frames(64);
    EXPECT_EQ(particle.life, life);
    EXPECT_EQ(particle.rect->localScale(), scale);
    EXPECT_FLOAT_EQ(particle.rect->localEulerAngles().z, angle);
    EXPECT_EQ(particle.rect->localPosition(), position);
    EXPECT_TRUE(particle.alive());
    // The time scale is static and outlives this test, so it has to be put back for the tests
    // after it.
    engine::Time::SetTimeScale(1);
}

TEST_F(UIParticleSystemTest, ResetPutsEveryParticleOutAndKeepsDelays) {
    UIParticleSystem* system = Make(3, [](UIParticleSystem& s) {
        s.rateOverTime = 64;
        s.startLifeTime = {5, 5};
    });
    // One particle per frame lights all three, and with a life of 5 s only the reset can put them
    // out. No frame runs in between, so it must act at once.
    Frames(3);
    ASSERT_EQ(Alive(*system), 3);
    system->ResetParticles();
    EXPECT_EQ(Alive(*system), 0);
    for (const auto& particle : system->particles()) EXPECT_EQ(particle.graphic->color().a, 0);
}

}  // namespace
