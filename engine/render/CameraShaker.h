#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// One running shake: it fades in to full strength, then straight out again, and ends when faded out.
struct CameraShakeInstance {
    float magnitude = 1.0f;
    float roughness = 4.0f;  // how fast the noise is walked
    float fadeInTime = 0.1f;
    float fadeOutTime = 1.0f;
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};  // degrees per unit of strength

    float fade = 0.0f;  // current strength factor, 0..1
    bool fadingOut = false;
    float tick = 0.0f;  // position along the noise
    float seed = 0.0f;  // noise row of this shake
};

// Shakes its object's local pose with a deterministic Perlin-noise offset made of every running shake.
// The offset is laid over whatever pose the object has, so a camera that places itself each frame keeps
// control. Stepped by the world after LateUpdate, on game time unless useUnscaledTime is set.
class CameraShaker : public Behaviour {
public:
    CameraShaker();

    // The shake settings used by Shake().
    float magnitude() const { return m_Settings.magnitude; }
    void SetMagnitude(float value) { m_Settings.magnitude = value; }
    float roughness() const { return m_Settings.roughness; }
    void SetRoughness(float value) { m_Settings.roughness = value; }
    float fadeInTime() const { return m_Settings.fadeInTime; }
    void SetFadeInTime(float value) { m_Settings.fadeInTime = value; }
    float fadeOutTime() const { return m_Settings.fadeOutTime; }
    void SetFadeOutTime(float value) { m_Settings.fadeOutTime = value; }
    const Vector3& positionInfluence() const { return m_Settings.positionInfluence; }
    void SetPositionInfluence(const Vector3& value) { m_Settings.positionInfluence = value; }
    const Vector3& rotationInfluence() const { return m_Settings.rotationInfluence; }
    void SetRotationInfluence(const Vector3& value) { m_Settings.rotationInfluence = value; }
    bool useUnscaledTime() const { return m_UseUnscaledTime; }
    void SetUseUnscaledTime(bool value) { m_UseUnscaledTime = value; }

    // Starts one shake with the component's settings.
    void Shake();
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                   const Vector3& positionInfluence, const Vector3& rotationInfluence);
    // Fades every running shake out over `fadeOutTime` seconds; 0 ends them at once and puts the pose back.
    void CancelAll(float fadeOutTime = 0.0f);

    int shakeCount() const { return static_cast<int>(m_Shakes.size()); }
    const std::vector<CameraShakeInstance>& shakes() const { return m_Shakes; }
    // The offset applied at the last step (local position, local Euler angles in degrees).
    const Vector3& positionOffset() const { return m_PositionOffset; }
    const Vector3& rotationOffset() const { return m_RotationOffset; }

    // One step of `deltaTime` seconds (the world calls it).
    void Step(float deltaTime);

    void OnDisable() override { RemoveOffset(); }

private:
    void Apply();
    void RemoveOffset();

    CameraShakeInstance m_Settings;
    std::vector<CameraShakeInstance> m_Shakes;
    int m_Started = 0;
    bool m_UseUnscaledTime = false;
    Vector3 m_PositionOffset = Vector3::zero;
    Vector3 m_RotationOffset = Vector3::zero;
    // The pose under the offset and the pose written, to tell whether someone else moved the object.
    bool m_Applied = false;
    Vector3 m_BasePosition = Vector3::zero;
    Quaternion m_BaseRotation = Quaternion::identity;
    Vector3 m_WrittenPosition = Vector3::zero;
    Quaternion m_WrittenRotation = Quaternion::identity;
};

}  // namespace engine
