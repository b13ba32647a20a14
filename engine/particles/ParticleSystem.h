#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space: the system's local
// space for ParticleSystemSimulationSpace::Local, the world for World.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float startSize = 1;
    Color startColor = Color::white;
    uint32_t randomSeed = 0;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { None, Cone, Sphere };

// A constant, or a value drawn uniformly between two constants for each particle.
struct MinMaxValue {
    float min = 0;
    float max = 0;
    constexpr MinMaxValue() = default;
    constexpr MinMaxValue(float value) : min(value), max(value) {}
    constexpr MinMaxValue(float min_, float max_) : min(min_), max(max_) {}
};

// A particle effect, simulated headless and deterministically on scaled time: each system has its own
// seeded generator, reseeded on every Play from a stopped state, so the same play gives the same
// particles. Stepped once per frame after Update (see ParticleSimulation); a paused game (time
// scale 0) freezes every particle.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxValue startDelay = 0;
        MinMaxValue startLifetime = 5;
        MinMaxValue startSpeed = 5;
        MinMaxValue startSize = 1;
        Color startColor = Color::white;
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct Burst {
        float time = 0;
        int count = 30;
        int cycleCount = 1;  // 0 repeats for the whole duration
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };
    // Particles leave along the system's forward (+z) axis.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;  // cone: degrees from the axis at the rim
        float radius = 1;  // cone base or sphere
    };

    MainModule& main() { return m_Main; }
    const MainModule& main() const { return m_Main; }
    EmissionModule& emission() { return m_Emission; }
    const EmissionModule& emission() const { return m_Emission; }
    ShapeModule& shape() { return m_Shape; }
    const ShapeModule& shape() const { return m_Shape; }
    uint32_t randomSeed = 0;

    // `withChildren` applies the same to the particle systems below (active ones), parents first.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whatever the state (the particles then live and move as any other).
    void Emit(int count);
    // Advances the simulation by `dt` seconds (the frame step does this with the scaled frame time).
    void Simulate(float dt);

    // Playing: emitting or finishing a non-looping play; false once stopped or paused.
    bool isPlaying() const { return m_State == State::Playing; }
    bool isPaused() const { return m_State == State::Paused; }
    bool isStopped() const { return m_State == State::Stopped; }
    bool isEmitting() const { return m_State == State::Playing && m_Emitting; }
    // Has live particles or may still make some.
    bool IsAlive() const { return isEmitting() || !m_Particles.empty(); }
    bool isAlive() const { return IsAlive(); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_Time; }

    // Copies the live particles (in emission order); the array form copies at most `size`.
    int GetParticles(std::vector<Particle>& out) const;
    int GetParticles(Particle* out, int size) const;
    // A particle's position in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void EmitOne();
    void EmitBurstsIn(float from, float to);
    float Draw(const MinMaxValue& range);

    MainModule m_Main;
    EmissionModule m_Emission;
    ShapeModule m_Shape;
    State m_State = State::Stopped;
    bool m_Emitting = false;
    float m_Delay = 0;
    float m_Time = 0;
    float m_RateAccumulator = 0;
    std::vector<Particle> m_Particles;
    XorShift128Source m_Random;
};

}  // namespace engine
