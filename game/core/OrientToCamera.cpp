/*
 * Aims once per enable at the camera's position of that moment and does not follow it; without a
 * camera the rotation stays.
 */
#include "game/core/OrientToCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/world/Transform.h"
#include "game/combat/CameraManager.h"

namespace drennvale {

void OrientToCamera::OnEnable() {
    const CameraManager* manager = CameraManager::Instance();
    if (!manager) return;
    if (const engine::Camera* camera = manager->GetCurrentCam()) transform()->LookAt(camera->transform()->position());
}

}  // namespace drennvale
