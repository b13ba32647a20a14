/*
 * Accumulates the spin in a stored rotation and writes it over the object's local rotation in
 * LateUpdate. Enabling captures the current rotation again, so the spin resumes from there.
 */
#include "game/core/tweens/LateRotator.h"

#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/core/tweens/Rotator.h"

namespace drennvale {

void LateRotator::Awake() { m_Rotation = transform()->localRotation(); }

void LateRotator::OnEnable() { m_Rotation = transform()->localRotation(); }

void LateRotator::LateUpdate() {
    // The cast relies on both Axis enumerations using the same numbers.
    const engine::Vector3 around = AxisVector(static_cast<drennvale::Axis>(axis));
    m_Rotation = m_Rotation * engine::Quaternion::AngleAxis(speed * engine::Time::unscaledDeltaTime(), around);
    transform()->SetLocalRotation(m_Rotation);
}

}  // namespace drennvale
