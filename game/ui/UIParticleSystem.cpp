/*
 * Runs a fixed set of interface graphics as reusable particle slots. Each frame Emit starts at
 * most one idle slot with random values, then Simulate advances the slots in use. A slot is idle
 * when it is neither alive nor has delay left; one with delay left is waiting, and Simulate lights
 * it when the delay has run out. Both steps share the frame's time step, which Update must set
 * first.
 */
#include "game/ui/UIParticleSystem.h"

#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace drennvale {
namespace {

float RandomIn(const engine::Vector2& range) { return engine::Random::Range(range.x, range.y); }

}  // namespace

void UIParticleSystem::Particle::SetAlive(bool value) {
    if (m_Alive == value) return;
    m_Alive = value;
    if (engine::Graphic* g = graphic.get()) g->SetColor(value ? startColor : engine::Color{0, 0, 0, 0});
}

void UIParticleSystem::Awake() {
    std::vector<engine::Graphic*> graphics = GetComponentsInChildren<engine::Graphic>(true);
    m_ParticleCount = static_cast<int>(graphics.size());
    if (m_ParticleCount == 0) {
        SetEnabled(false);
        return;
    }
    _particles.resize(graphics.size());
    for (size_t i = 0; i < graphics.size(); ++i) {
        Particle& particle = _particles[i];
        particle.graphic = graphics[i];
        particle.rect = engine::RectTransform::Of(graphics[i]->gameObject());
        // Set directly, because SetAlive(false) on a new slot sees no change and would leave the
        // graphic visible.
        graphics[i]->SetColor({0, 0, 0, 0});
    }
    if (additive) {
        if (engine::Shader* shader = engine::Shader::FindAsset(kAdditiveShader)) {
            m_Material = engine::Material::Make(shader, "UIParticles");
            // One material serves all the graphics, so its main texture is taken from the first of
            // them.
            m_Material->SetMainTexture(graphics.front()->mainTexture());
            for (engine::Graphic* g : graphics) g->SetMaterial(m_Material);
        }
    }
    one = {1, 1, 1};
}

void UIParticleSystem::Update() {
    // Scaled time: the effect freezes with the game.
    dt = engine::Time::deltaTime();
    // Emission comes first, so a particle lit now gets its size and colour over lifetime in the
    // same frame.
    Emit();
    Simulate();
}

void UIParticleSystem::Emit() {
    // The interval restarts in full after an emission and the overshoot is not carried over. A
    // rate of 10 gives 0.1 s, but with frames of 0.03 s a particle starts every fourth frame, so
    // every 0.12 s.
    nextEmitTime -= dt;
    if (nextEmitTime > 0) return;
    // The search begins at a random slot and wraps round, so an idle slot is found wherever it
    // lies. With 5 slots and a start of 3 the order is 3, 4, 0, 1, 2.
    const int start = engine::Random::Range(0, m_ParticleCount);
    int found = -1;
    for (int step = 0; step < m_ParticleCount; ++step) {
        const int i = (start + step) % m_ParticleCount;
        const Particle& candidate = _particles[static_cast<size_t>(i)];
        if (!candidate.alive() && candidate.delay <= 0) {
            found = i;
            break;
        }
    }
    // With no idle slot the timer stays at or below 0, so the search is repeated next frame
    // instead of waiting another interval.
    if (found < 0) return;
    Particle& particle = _particles[static_cast<size_t>(found)];
    particle.delay = RandomIn(startDelay);
    // Must be set before SetAlive, which paints the graphic in this colour.
    particle.startColor = startColor.Evaluate(engine::Random::value());
    if (particle.delay <= 0) particle.SetAlive(true);
    particle.startLifeTime = RandomIn(startLifeTime);
    particle.life = particle.startLifeTime;
    particle.startSize = RandomIn(startSize);
    if (engine::RectTransform* rect = particle.rect.get()) {
        m_Euler = rect->localEulerAngles();
        m_Euler.z = RandomIn(startRotation);
        rect->SetLocalEulerAngles(m_Euler);
        rect->SetLocalScale(one * particle.startSize);
    }
    particle.rotationSpeed = RandomIn(rotationSpeed);
    if (useRandomSprite && !randomSprite.empty())
        if (auto* image = dynamic_cast<engine::Image*>(particle.graphic.get()))
            image->SetSprite(
                randomSprite[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomSprite.size())))]);
    nextEmitTime = emitTime();
}

void UIParticleSystem::Simulate() {
    for (Particle& particle : _particles) {
        if (!particle.alive()) {
            // Without delay left the slot is idle and is left to Emit. When the delay runs out in
            // this frame, the code below goes on with the particle at t = 0.
            if (particle.delay <= 0) continue;
            particle.delay -= dt;
            if (particle.delay > 0) continue;
            particle.SetAlive(true);
        }
        // A lifetime of 0 ends at once instead of dividing by it.
        if (particle.life <= 0 || particle.startLifeTime <= 0) {
            particle.SetAlive(false);
            continue;
        }
        // Runs from 0 at the start towards 1 at the end: a lifetime of 2 with 0.5 left gives 0.75.
        const float t = (particle.startLifeTime - particle.life) / particle.startLifeTime;
        engine::RectTransform* rect = particle.rect.get();
        if (useSize && rect) rect->SetLocalScale(one * (particle.startSize * sizeOverLifetime.Evaluate(t)));
        if (useColor)
            if (engine::Graphic* g = particle.graphic.get()) {
                m_Color = colorOverLifetime.Evaluate(t) * particle.startColor;
                g->SetColor(m_Color);
            }
        if (useRotation && rect) {
            // The angles are read back each time so that only z changes and the other two axes are
            // kept.
            m_Euler = rect->localEulerAngles();
            m_Euler.z += dt * particle.rotationSpeed;
            rect->SetLocalEulerAngles(m_Euler);
        }
        // Taken off after drawing, so a new particle is shown at t = 0 and a used-up life is
        // noticed on the next frame.
        particle.life -= dt;
    }
}

// The single alpha key is 1, so the alpha of `col` has no effect. Particles already lit keep the
// colour they started with.
void UIParticleSystem::SetStartColor(const engine::Color& col) { startColor.SetKeys({{col, 0}}, {{1, 0}}); }

void UIParticleSystem::ResetParticles() {
    // A system without graphics has disabled itself and has nothing to put out.
    if (m_ParticleCount == 0) return;
    // A waiting slot is not alive yet, so this passes it by and it still lights up once its delay
    // ends.
    for (Particle& particle : _particles) particle.SetAlive(false);
}

}  // namespace drennvale
