/*
 * Keeps the index of the active camera in step with the camera objects it switches on and off.
 */
#include "game/combat/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/world/GameObject.h"

namespace drennvale {

engine::Camera* CameraManager::GetCurrentCam() const {
    if (currentCamId < 0 || currentCamId >= static_cast<int>(cameras.size())) return nullptr;
    return cameras[currentCamId].get();
}

void CameraManager::EnableCamera(int index) {
    // Checked before the loop, so a bad index or an empty slot leaves the current camera running
    // instead of switching everything off.
    if (index < 0 || index >= static_cast<int>(cameras.size()) || !cameras[index]) {
        engine::Log::Error("CameraManager> no camera ", index);
        return;
    }
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i)
        if (engine::Camera* camera = cameras[i].get()) camera->gameObject()->SetActive(i == index);
    currentCamId = index;
}

}  // namespace drennvale
