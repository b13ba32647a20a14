/*
 * Sums the running shakes into one position and rotation offset and lays it over the object's
 * local pose. ShakeOnce queues an instance, and Step advances them all, drops the finished ones
 * and hands the sum to Apply. Apply remembers the pose beneath the offset and the pose it wrote;
 * comparing the latter with the transform shows whether other code has moved the object.
 * RemoveOffset uses the same pair to put the base back, once no shake is left, on an immediate
 * cancel or on disable.
 */
#include "engine/render/CameraShaker.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/RenderStateSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
// Centred noise in [-1, 1].
float Noise(float x, float y) { return (Mathf::PerlinNoise(x, y) - 0.5f) * 2.0f; }
}  // namespace

CameraShaker::CameraShaker() {
    Engine::Current().System<RenderStateSystem>().Add(this);
    // Hits shake the camera a few at a time: the first ones in a fight find room already made.
    constexpr size_t kUsualShakes = 8;
    m_Shakes.reserve(kUsualShakes);
}

void CameraShaker::Shake() {
    ShakeOnce(m_Settings.magnitude, m_Settings.roughness, m_Settings.fadeInTime, m_Settings.fadeOutTime,
              m_Settings.positionInfluence, m_Settings.rotationInfluence);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, m_Settings.positionInfluence,
              m_Settings.rotationInfluence);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                             const Vector3& positionInfluence, const Vector3& rotationInfluence) {
    CameraShakeInstance shake;
    shake.magnitude = magnitude;
    shake.roughness = roughness;
    shake.fadeInTime = std::max(0.0f, fadeInTime);
    shake.fadeOutTime = std::max(0.0f, fadeOutTime);
    shake.positionInfluence = positionInfluence;
    shake.rotationInfluence = rotationInfluence;
    // Without a fade-in the shake starts at full strength and already fading out, so its first
    // Step lowers it.
    shake.fade = shake.fadeInTime > 0.0f ? 0.0f : 1.0f;
    shake.fadingOut = shake.fadeInTime <= 0.0f;
    // Each shake walks its own row of the noise, a fixed function of its start order: deterministic.
    shake.seed = 13.37f * static_cast<float>(++m_Started);
    m_Shakes.push_back(shake);
}

void CameraShaker::CancelAll(float fadeOutTime) {
    if (fadeOutTime <= 0.0f) {
        m_Shakes.clear();
        RemoveOffset();
        return;
    }
    for (auto& shake : m_Shakes) {
        // The fade falls from wherever it stands at a rate of 1 / fadeOutTime, so a shake at 0.5
        // given 2 seconds ends after 1.
        shake.fadingOut = true;
        shake.fadeOutTime = fadeOutTime;
    }
}

void CameraShaker::Step(float deltaTime) {
    // A negative delta would run the fades backwards.
    const float dt = std::max(0.0f, deltaTime);
    m_PositionOffset = Vector3::zero;
    m_RotationOffset = Vector3::zero;
    for (auto& shake : m_Shakes) {
        if (!shake.fadingOut) {
            // A step of 0.02 with a fade-in of 0.1 adds 0.2, so full strength takes about five
            // steps.
            shake.fade = shake.fadeInTime > 0.0f ? shake.fade + dt / shake.fadeInTime : 1.0f;
            if (shake.fade >= 1.0f) {
                shake.fade = 1.0f;
                shake.fadingOut = true;
            }
        } else {
            shake.fade = shake.fadeOutTime > 0.0f ? shake.fade - dt / shake.fadeOutTime : 0.0f;
        }
        shake.fade = Mathf::Clamp01(shake.fade);
        // Scaling by the fade slows the walk through the noise as the shake weakens.
        shake.tick += dt * shake.roughness * shake.fade;
        // Three different sample points keep the axes from moving in unison.
        const Vector3 noise{Noise(shake.tick, shake.seed), Noise(shake.seed, shake.tick),
                            Noise(shake.tick + shake.seed, shake.tick - shake.seed)};
        const float strength = shake.magnitude * shake.fade;
        m_PositionOffset += Vector3::Scale(noise, shake.positionInfluence) * strength;
        m_RotationOffset += Vector3::Scale(noise, shake.rotationInfluence) * strength;
    }
    // A new shake also has a fade of 0 after a zero-length step; testing fadingOut as well keeps
    // it alive.
    m_Shakes.erase(std::remove_if(m_Shakes.begin(), m_Shakes.end(),
                                  [](const CameraShakeInstance& s) { return s.fadingOut && s.fade <= 0.0f; }),
                   m_Shakes.end());
    if (m_Shakes.empty()) {
        RemoveOffset();
        return;
    }
    Apply();
}

void CameraShaker::Apply() {
    Transform* t = transform();
    // Someone else moved the object since our last write: their pose is the new base.
    if (!m_Applied || t->localPosition() != m_WrittenPosition || t->localRotation() != m_WrittenRotation) {
        m_BasePosition = t->localPosition();
        m_BaseRotation = t->localRotation();
    }
    t->SetLocalPosition(m_BasePosition + m_PositionOffset);
    // With the base on the left, the offset turns about the object's own axes.
    t->SetLocalRotation(m_BaseRotation * Quaternion::Euler(m_RotationOffset));
    // Read back from the transform, so the next comparison is with what it really holds, not with
    // what was passed in.
    m_WrittenPosition = t->localPosition();
    m_WrittenRotation = t->localRotation();
    m_Applied = true;
}

void CameraShaker::RemoveOffset() {
    m_PositionOffset = Vector3::zero;
    m_RotationOffset = Vector3::zero;
    if (!m_Applied) return;
    // Cleared first, so a repeated call does nothing and the next Apply takes a fresh base.
    m_Applied = false;
    Transform* t = transform();
    // If other code has moved the object since, its pose stays and the old base is not restored.
    if (!t || t->localPosition() != m_WrittenPosition || t->localRotation() != m_WrittenRotation) return;
    t->SetLocalPosition(m_BasePosition);
    t->SetLocalRotation(m_BaseRotation);
}

}  // namespace engine
