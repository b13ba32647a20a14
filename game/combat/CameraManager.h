#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Camera;
}

namespace drennvale {

// Switches between the stage's cameras (0 start, 1 death, 2 arcade): exactly one camera's object is
// active, and the world markers ask which one is current.
class CameraManager : public SceneInstance<CameraManager> {
public:
    static constexpr int kStartCamera = 0;
    static constexpr int kDeathCamera = 1;
    static constexpr int kArcadeCamera = 2;

    std::vector<engine::Ref<engine::Camera>> cameras;
    int currentCamId = 0;

    engine::Camera* GetCurrentCam() const;
    void OnStartCamera() { EnableCamera(kStartCamera); }
    void OnDeathCamera() { EnableCamera(kDeathCamera); }
    void OnArcadeCamera() { EnableCamera(kArcadeCamera); }

    // Every activation of the camera rig starts on the start camera.
    void OnEnable() override { OnStartCamera(); }

private:
    void EnableCamera(int index);
};

}  // namespace drennvale
