/*
 * Asks the camera manager first and falls back to the engine's main camera when the manager or its
 * current camera is null.
 */
#include "game/stage/hud/MarkerCamera.h"

#include "engine/graphics/Camera.h"
#include "game/combat/CameraManager.h"

namespace drennvale {

engine::Camera* MarkerCamera() {
    if (CameraManager* cameras = CameraManager::Instance())
        if (engine::Camera* current = cameras->GetCurrentCam()) return current;
    return engine::Camera::main();
}

}  // namespace drennvale
