/*
 * Runs particle systems inside a live Engine and checks counts, positions and play states after a
 * known number of frames. MakeSystem builds an effect on an inactive object, the test adjusts it,
 * and activating the object then starts it unless playOnAwake is off. Time moves only through Step
 * and StepFrames, here in steps of 0.1 s, so expected values can be worked out by hand. The play
 * state and the presence of particles are separate facts: a stopped system can still have living
 * particles.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

constexpr float kDt = 0.1f;

// A system configured while its object is inactive, so playOnAwake starts it with these settings.
ParticleSystem* MakeSystem(GameObject** objectOut = nullptr, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Effect", parent);
    // Must come before the component is added; otherwise the system could start with default
    // settings before the caller has changed them.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().startLifetime = 10;
    ps->main().startSpeed = 2;
    // No rate and no shape means that particles come only from what a test asks for and fly
    // straight from the emitter. The lifetime of 10 s outlasts the tests that leave it unchanged.
    ps->emission().rateOverTime = 0;
    ps->shape().shapeType = ParticleSystemShapeType::None;
    if (objectOut) *objectOut = go;
    return ps;
}

TEST(ParticleSystemTest, PlaysWhenEnabledUnlessPlayOnAwakeIsOff) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    EXPECT_TRUE(ps->isStopped());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());

    GameObject* quiet = nullptr;
    ParticleSystem* idle = MakeSystem(&quiet);
    // Changed before activation, because that is the moment the flag matters.
    idle->main().playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_TRUE(idle->isStopped());
    EXPECT_FALSE(idle->IsAlive());
}

TEST(ParticleSystemTest, RateAndBurstsGiveTheSameCountsEveryPlay) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().duration = 1;
    ps->main().loop = true;
    ps->emission().rateOverTime = 10;
    ps->emission().bursts = {{0, 5}, {0.5f, 3}};
    go->SetActive(true);

    // Per frame of 0.1 s: one from the rate; 5 at 0 s and 3 in the frame covering 0.5 s.
    const int expected[] = {6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 24};
    for (int frame = 0; frame < 11; ++frame) {
        engine.Step(kDt);
        EXPECT_EQ(ps->particleCount(), expected[frame]) << "frame " << frame + 1;
    }
}

TEST(ParticleSystemTest, ARateBeyondTheIntRangeFillsUpToTheCap) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().loop = true;
    ps->main().maxParticles = 50;
    // One frame would call for 1e12 * 0.1 = 1e11 particles, far more than an int can hold, so the
    // amount has to be limited before it is converted.
    ps->emission().rateOverTime = 1e12f;  // a rate from effect data far past what a frame can emit
    go->SetActive(true);
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST(ParticleSystemTest, ParticlesMoveWithSpeedOnScaledTimeAndDieAtTheirLifetime) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().startLifetime = 1;
    ps->emission().bursts = {{0, 1}};
    // Raising the emitter shows that WorldPosition takes its place into account, while the flight
    // along z is unaffected.
    go->transform()->SetPosition({0, 1, 0});
    go->SetActive(true);
    engine.StepFrames(5, kDt);
    std::vector<Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 1);
    EXPECT_NEAR(particles[0].position.z, 1.0f, 1e-5f);  // 2 units/s for 0.5 s, along the forward axis
    EXPECT_NEAR(particles[0].remainingLifetime, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->WorldPosition(particles[0]).y, 1.0f, 1e-6f);

    // Twenty frames are 2 s of unscaled time, twice the lifetime, so a system that ignored the
    // scale would have lost its particle here.
    Time::SetTimeScale(0);
    engine.StepFrames(20, kDt);
    ps->GetParticles(particles);
    EXPECT_NEAR(particles[0].position.z, 1.0f, 1e-5f);

    Time::SetTimeScale(1);
    // Four more frames bring the age to 0.9 s, and the fifth reaches the lifetime of 1 s, so the
    // particle dies in that very frame.
    engine.StepFrames(4, kDt);
    EXPECT_EQ(ps->particleCount(), 1);
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, StopEmittingLetsParticlesLiveOnWhileClearRemovesThem) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 10;
    go->SetActive(true);
    engine.StepFrames(3, kDt);
    ASSERT_EQ(ps->particleCount(), 3);

    ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The particles were born in frames 1, 2 and 3 and live for five frames, counting the one they
    // are born in. The first therefore dies in frame 5 and the others in frames 6 and 7.
    engine.StepFrames(2, kDt);
    EXPECT_EQ(ps->particleCount(), 2);  // none new, the oldest died
    engine.StepFrames(3, kDt);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    engine.StepFrames(3, kDt);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // Checked without a step in between, since clearing takes effect inside Stop.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, ANonLoopingPlayEndsWhenItsLastParticleDies) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().duration = 0.3f;
    ps->main().loop = false;
    ps->main().startLifetime = 0.5f;
    ps->emission().bursts = {{0, 4}};
    go->SetActive(true);
    // At 0.4 s the duration of 0.3 s has passed, yet the burst lives until 0.5 s. The system
    // counts as playing until then and stops by itself in the next frame.
    engine.StepFrames(4, kDt);  // emission is over, the particles still fly
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, TheSimulationIsDeterministicPerSeedAndReplay) {
    Engine engine;
    auto run = [&](uint32_t seed) {
        GameObject* go = nullptr;
        ParticleSystem* ps = MakeSystem(&go);
        // The seed has to be in place before activation, which starts the play and with it the
        // random draws.
        ps->randomSeed = seed;
        ps->shape().shapeType = ParticleSystemShapeType::Cone;
        ps->main().startSpeed = MinMaxValue(1, 3);
        ps->emission().bursts = {{0, 8}};
        go->SetActive(true);
        engine.StepFrames(3, kDt);
        std::vector<Particle> out;
        ps->GetParticles(out);
        return out;
    };
    const auto a = run(7);
    // The object from the first run is still in the engine and keeps stepping, so equal results
    // also show that another live system does not disturb the sequence.
    const auto b = run(7);
    const auto c = run(8);
    // Guards the indexing below, where the other runs are read by the same index.
    ASSERT_EQ(a.size(), 8u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
    EXPECT_NE(a[0].position, c[0].position);
    // Inside the 25-degree cone around +z.
    for (const auto& p : a) EXPECT_LE(Vector3::Angle(Vector3::forward, p.velocity), 25.0f + 1e-3f);
}

TEST(ParticleSystemTest, ChildrenFollowTheParentsPlayAndStop) {
    Engine engine;
    GameObject* parent = nullptr;
    ParticleSystem* root = MakeSystem(&parent);
    root->main().playOnAwake = false;
    ParticleSystem* child = MakeSystem(nullptr, parent->transform());
    child->main().playOnAwake = false;
    // The child is made active while its parent is not, so it only takes effect once the parent is
    // activated. With playOnAwake off in both, nothing starts before Play.
    child->gameObject()->SetActive(true);
    parent->SetActive(true);

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // The argument says whether children are included. Passing false leaves the child as it was,
    // for stopping here and for playing further down.
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    root->Stop();
    EXPECT_TRUE(child->isStopped());
    root->Play(false);
    EXPECT_TRUE(child->isStopped());
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    Engine engine;
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        GameObject* go = nullptr;
        ParticleSystem* ps = MakeSystem(&go);
        ps->main().simulationSpace = space;
        // Without speed of their own, the particles can differ only by how they follow the
        // emitter.
        ps->main().startSpeed = 0;
        ps->emission().bursts = {{0, 1}};
        go->SetActive(true);
        engine.Step(kDt);
        // The particle is born at the origin before this move. A world-space one stays at x = 0,
        // while a local one is carried along to x = 5.
        go->transform()->SetPosition({5, 0, 0});
        std::vector<Particle> out;
        ps->GetParticles(out);
        ASSERT_EQ(out.size(), 1u);
        const float expectedX = space == ParticleSystemSimulationSpace::World ? 0.0f : 5.0f;
        EXPECT_FLOAT_EQ(ps->WorldPosition(out[0]).x, expectedX);
    }
}

TEST(ParticleSystemTest, EmitRespectsMaxParticlesAndDeactivationClears) {
    Engine engine;
    GameObject* go = nullptr;
    ParticleSystem* ps = MakeSystem(&go);
    ps->main().maxParticles = 5;
    go->SetActive(true);
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    Particle buffer[3];
    // This overload writes no more than the given number, so 3 of the 5 living particles are
    // returned and the array is not overrun.
    EXPECT_EQ(ps->GetParticles(buffer, 3), 3);

    ps->Pause();
    // Unpaused, 0.3 s at 2 units/s would put the particle at z = 0.6.
    engine.StepFrames(3, kDt);
    ps->GetParticles(buffer, 1);
    EXPECT_FLOAT_EQ(buffer[0].position.z, 0.0f);
    EXPECT_TRUE(ps->isPaused());

    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);
    // Activation starts the system afresh, so the earlier pause does not survive being switched
    // off and on.
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace engine
