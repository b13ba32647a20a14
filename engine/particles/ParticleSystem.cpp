/*
 * Emits and moves the particles of one effect from frame time and a seeded generator. OnEnable
 * registers the system with the simulation, which calls Simulate; that spends the step on the
 * start delay and on emission, cycle by cycle, then ages and moves the particles and removes the
 * dead ones. Play, Stop and Pause set the state that decides what the next Simulate does. The
 * order of random draws is part of the result: adding or moving one changes what a given seed
 * produces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kMinRepeatInterval = 0.0001f;
constexpr float kDeadBelow = 1e-5f;  // lifetimes summed from frame steps land a hair above 0
constexpr float kGravity = 9.81f;
// Frame steps summed in float miss exact times by a few ulps; within this a time counts as reached, so
// a burst or a cycle end lands in the same frame on every run.
constexpr float kTimeSlack = 1e-5f;

// Null when no engine is current; the system is then not registered and advances only when
// Simulate is called directly.
ParticleSimulation* Simulation() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->System<ParticleSimulation>() : nullptr;
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (!withChildren) return out;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        if (child != this) out.push_back(child);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) s->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (m_State == State::Playing) return;
    if (m_State == State::Paused) {
        m_State = State::Playing;
        return;
    }
    // Seeded before the delay is drawn, so the delay repeats too. Particles left from an earlier
    // play are kept. Resuming from a pause has returned above and continues the same random
    // sequence.
    m_Random.Seed(randomSeed);
    m_State = State::Playing;
    m_Emitting = true;
    m_Time = 0;
    m_RateAccumulator = 0;
    m_Delay = std::max(0.0f, Draw(m_Main.startDelay));
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Targets(withChildren)) {
        // Particles that are not cleared keep moving and ageing, since Simulate still steps a
        // stopped system.
        s->m_State = State::Stopped;
        s->m_Emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->m_Particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren))
        if (s->m_State == State::Playing) s->m_State = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Targets(withChildren)) s->m_Particles.clear();
}

float ParticleSystem::Draw(const MinMaxValue& range) {
    // Uses up one random value even for a constant range, so turning a range into a constant does
    // not shift later draws. With 2 to 6 and a value of 0.25 the result is 3.
    const float v = m_Random.NextValue();
    return range.min + v * (range.max - range.min);
}

void ParticleSystem::Emit(int count) {
    // Only as many as fit under the cap: a count from a huge rate must not spin on a full system.
    const int room = std::max(0, m_Main.maxParticles) - static_cast<int>(m_Particles.size());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_Particles.size()) >= std::max(0, m_Main.maxParticles)) return;
    Vector3 position = Vector3::zero;
    Vector3 direction = Vector3::forward;
    if (m_Shape.enabled && m_Shape.shapeType == ParticleSystemShapeType::Cone) {
        const float around = m_Random.NextValue() * 2.0f * Mathf::PI;
        // The square root spreads particles evenly over the disc instead of crowding its centre. A
        // draw of 0.25 gives a fraction of 0.5: half the radius and, at an angle of 25, a tilt of
        // 12.5 degrees.
        const float fraction = std::sqrt(m_Random.NextValue());
        const float tilt = m_Shape.angle * fraction * Mathf::Deg2Rad;
        position = {fraction * m_Shape.radius * std::cos(around), fraction * m_Shape.radius * std::sin(around), 0};
        direction = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    } else if (m_Shape.enabled && m_Shape.shapeType == ParticleSystemShapeType::Sphere) {
        const float z = -1.0f + 2.0f * m_Random.NextValue();
        const float around = m_Random.NextValue() * 2.0f * Mathf::PI;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(around), ring * std::sin(around), z};
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
        position = direction * (m_Shape.radius * std::cbrt(m_Random.NextValue()));
    }
    Particle p;
    p.startLifetime = std::max(0.0f, Draw(m_Main.startLifetime));
    p.remainingLifetime = p.startLifetime;
    p.velocity = direction * Draw(m_Main.startSpeed);
    p.startSize = Draw(m_Main.startSize);
    p.startColor = m_Main.startColor;
    p.randomSeed = m_Random.NextUInt();
    p.position = position;
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        const Quaternion rotation = t->rotation();
        // World particles take the transform once, at birth, and do not follow it later.
        p.position = t->position() + rotation * position;
        p.velocity = rotation * p.velocity;
    }
    m_Particles.push_back(p);
}

void ParticleSystem::EmitBurstsIn(float from, float to) {
    for (const Burst& burst : m_Emission.bursts) {
        const float interval = std::max(burst.repeatInterval, kMinRepeatInterval);
        for (int k = 0; burst.cycleCount == 0 || k < burst.cycleCount; ++k) {
            const float at = burst.time + static_cast<float>(k) * interval;
            // The window is half open and shifted back by the slack at both ends, so a burst on a
            // frame boundary fires once, in the later step. In a step from 0.1 to 0.2, a burst at
            // 0.2 waits for the next one.
            if (at >= to - kTimeSlack || at >= std::max(m_Main.duration, kMinDuration)) break;
            if (at >= from - kTimeSlack) Emit(burst.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (m_State == State::Paused || dt <= 0) return;

    if (m_State == State::Playing && m_Emitting) {
        float remaining = dt;
        if (m_Delay > 0) {
            const float used = std::min(m_Delay, remaining);
            m_Delay -= used;
            remaining -= used;
        }
        // The lower bound keeps the loop below finite: a full cycle uses at least 0.05 seconds of
        // the step.
        const float duration = std::max(m_Main.duration, kMinDuration);
        while (remaining > 0 && m_Emitting) {
            float end = m_Time + remaining;
            if (std::fabs(end - duration) < kTimeSlack) end = duration;
            const float segmentEnd = std::min(end, duration);
            if (m_Emission.enabled) {
                EmitBurstsIn(m_Time, segmentEnd);
                // The fraction carries over: at 10 per second a step of 0.25 gives 2.5, so 2 are
                // emitted and 0.5 is kept. Particles that do not fit under the cap are not owed
                // later, as due is subtracted before Emit.
                m_RateAccumulator += std::max(0.0f, m_Emission.rateOverTime) * (segmentEnd - m_Time);
                const int due = Mathf::FloorToInt(m_RateAccumulator + kTimeSlack);
                m_RateAccumulator -= static_cast<float>(due);
                Emit(due);
            }
            remaining = end > duration ? end - duration : 0.0f;
            m_Time = segmentEnd;
            if (m_Time >= duration) {
                if (m_Main.loop)
                    m_Time = 0;
                else
                    m_Emitting = false;
            }
        }
    }

    Vector3 gravity{0, -kGravity * m_Main.gravityModifier * dt, 0};
    // Local velocities turn with the system, so world-down is rotated into local space to keep the
    // fall vertical in the world.
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::Local && m_Main.gravityModifier != 0)
        gravity = Quaternion::Inverse(transform()->rotation()) * gravity;
    // Particles emitted above are aged and moved by the whole dt as well. Velocity changes first,
    // so the new speed already counts in this step.
    for (Particle& p : m_Particles) {
        p.remainingLifetime -= dt;
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.remainingLifetime <= kDeadBelow; });

    // A finished play ends once its last particle is gone.
    if (m_State == State::Playing && !m_Emitting && m_Particles.empty()) m_State = State::Stopped;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_Particles.begin(), m_Particles.end());
    return static_cast<int>(out.size());
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    // A negative size copies nothing.
    const int n = std::min(std::max(size, 0), static_cast<int>(m_Particles.size()));
    std::copy_n(m_Particles.begin(), n, out);
    return n;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::World) return particle.position;
    const Transform* t = transform();
    return t->position() + t->rotation() * particle.position;
}

void ParticleSystem::OnEnable() {
    if (ParticleSimulation* simulation = Simulation()) simulation->Add(this);
    if (m_Main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (ParticleSimulation* simulation = Simulation()) simulation->Remove(this);
    // An inactive effect shows nothing; re-enabling starts it afresh (pooled effects rely on that).
    m_State = State::Stopped;
    m_Emitting = false;
    m_Particles.clear();
}

}  // namespace engine
