/*
 * Looks up the shaker on its own object unless one is already assigned, and ignores shake and
 * cancel requests when there is none.
 */
#include "game/combat/CameraShakeApply.h"

#include "engine/render/CameraShaker.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void CameraShakeApply::Awake() {
    if (!m_Shake) m_Shake = GetComponent<engine::CameraShaker>();
}

void CameraShakeApply::OnShakeCamera() {
    if (engine::CameraShaker* shake = m_Shake.get()) shake->Shake();
}

void CameraShakeApply::CancelShake() {
    if (engine::CameraShaker* shake = m_Shake.get()) shake->CancelAll();
}

}  // namespace drennvale
