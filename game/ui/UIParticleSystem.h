#pragma once
#include <memory>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/graphics/Material.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace drennvale {

// A particle effect made of the interface graphics placed under its object: they light up one at a
// time, at random, and grow, tint and spin over their lifetimes without moving. It follows the game's
// time scale, and works on a fixed array made at wake: a running system allocates nothing.
class UIParticleSystem : public engine::Kestrane {
public:
    struct Particle {
        engine::Ref<engine::Graphic> graphic;
        engine::Ref<engine::RectTransform> rect;
        float life = 0;
        float startLifeTime = 0;
        float startSize = 0;
        float rotationSpeed = 0;
        engine::Color startColor = engine::Color::clear;
        float delay = 0;

        bool alive() const { return m_Alive; }
        // Lit in its start colour, or put out (fully transparent); the same value again does nothing.
        void SetAlive(bool value);

    private:
        bool m_Alive = false;
    };

    // Authored settings; the ranges are (min, max).
    engine::Vector2 startLifeTime{1, 1};
    engine::Vector2 startDelay{0, 0};
    engine::Vector2 startRotation{0, 0};
    engine::Vector2 startSize{1, 1};
    engine::Gradient startColor;
    bool useRandomSprite = false;
    std::vector<engine::SpriteHandle> randomSprite;
    int rateOverTime = 1;
    bool additive = true;
    bool useColor = false;
    engine::Gradient colorOverLifetime;
    bool useSize = false;
    engine::AnimationCurve sizeOverLifetime;
    bool useRotation = false;
    engine::Vector2 rotationSpeed{0, 0};

    static constexpr const char* kAdditiveShader = "UI/Fast-Additive";

    void Awake() override;
    void Update() override;

    // Every later particle starts in that colour, fully opaque.
    void SetStartColor(const engine::Color& col);
    // Puts every particle out at once; delays, lives and the emission interval are kept.
    void ResetParticles();

    // Seconds between emissions: one per second when the rate is 0.
    float emitTime() const { return rateOverTime == 0 ? 1.0f : 1.0f / static_cast<float>(rateOverTime); }

    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return m_ParticleCount; }
    // The material every particle graphic shares (additive only).
    const std::shared_ptr<engine::Material>& sharedMaterial() const { return m_Material; }

private:
    void Emit();
    void Simulate();

    std::vector<Particle> _particles;
    int m_ParticleCount = 0;
    float nextEmitTime = 0;
    float dt = 0;
    engine::Vector3 one{1, 1, 1};
    std::shared_ptr<engine::Material> m_Material;
    // Per-frame scratch values.
    engine::Vector3 m_Euler;
    engine::Color m_Color;
};

}  // namespace drennvale
