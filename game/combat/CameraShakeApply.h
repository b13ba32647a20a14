#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class CameraShaker;
}

namespace drennvale {

// Passes shake requests to the camera-shake component on the same camera.
class CameraShakeApply : public engine::Kestrane {
public:
    engine::Ref<engine::CameraShaker> m_Shake;

    void Awake() override;
    void OnEnable() override { CancelShake(); }
    void OnDisable() override { CancelShake(); }

    // One shake with the shake component's own settings.
    void OnShakeCamera();
    void CancelShake();
};

}  // namespace drennvale
