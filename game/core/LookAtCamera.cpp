/*
 * Points the object's forward along the line from the camera to itself each frame, dropping the
 * height so that it stays upright.
 */
#include "game/core/LookAtCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/world/Transform.h"
#include "game/combat/ThirdPersonOrbitCam.h"

namespace drennvale {

void LookAtCamera::Update() {
    const ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    if (!cam) return;
    engine::Vector3 away = -(cam->transform()->position() - transform()->position()).normalized();
    away.y = 0;
    transform()->SetRotation(engine::Quaternion::LookRotation(away));
}

}  // namespace drennvale
