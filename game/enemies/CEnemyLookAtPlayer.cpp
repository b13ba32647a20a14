/*
 * LateUpdate reads the pose that animation left on the spine, lets SpineAim move the remembered
 * rotation toward its target, and writes the result back to the bone. The remembered rotation has
 * to live outside the bone, because the bone's own value serves as the animated input of each
 * frame. When aiming stops, the same easing carries the spine back to its animation.
 */
#include "game/enemies/CEnemyLookAtPlayer.h"

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/enemies/IEnemyController.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

Quaternion CEnemyLookAtPlayer::SpineAim(bool aiming, bool aimAtBone, float turnRate, const engine::Transform& enemy,
                                        const engine::Transform& hipsBone, const engine::Transform& spineBone,
                                        const engine::Transform* neckBone, const Quaternion& stored) {
    const Quaternion animated = spineBone.localRotation();
    Quaternion target = animated;
    const CPlayer* player = aiming ? CPlayer::Instance() : nullptr;
    const engine::Transform* aimPoint =
        player ? (aimAtBone && player->boneTarget ? player->boneTarget.get() : player->target.get()) : nullptr;
    if (aimPoint) {
        const Vector3 from = neckBone ? neckBone->position() : spineBone.position();
        const Vector3 d = (aimPoint->position() - from).normalized();
        // Only the pitch is kept; the sideways part of the direction is dropped, so the spine
        // never twists toward the player.
        const float pitch = Quaternion::LookRotation(d).eulerAngles().x;
        const Quaternion hipsRotation = hipsBone.rotation();
        // Read from right to left: the hips' rotation brings the animated pose into world space,
        // the pitch turns it about the enemy's right axis, and the inverse brings it back.
        target =
            Quaternion::Inverse(hipsRotation) * Quaternion::AngleAxis(pitch, enemy.right()) * hipsRotation * animated;
    }
    return Quaternion::Slerp(stored, target, engine::Time::deltaTime() * turnRate);
}

void CEnemyLookAtPlayer::Awake() {
    controller = GetComponent<IEnemyController>();
    if (engine::Transform* bone = spine.get()) m_SpineRotation = bone->localRotation();
}

void CEnemyLookAtPlayer::LateUpdate() {
    engine::Transform* spineBone = spine.get();
    engine::Transform* hipsBone = hips.get();
    if (!spineBone || !hipsBone) return;
    const IEnemyController* owner = controller.get();
    const bool aiming = owner && owner->Aiming();
    const bool aimAtBone = owner && owner->AimAtBone();
    // Without a controller the rate is 0, so the spine stays at the rotation read in Awake.
    const float turnRate = owner ? owner->RotationSpeed() : 0.0f;
    m_SpineRotation =
        SpineAim(aiming, aimAtBone, turnRate, *transform(), *hipsBone, *spineBone, neck.get(), m_SpineRotation);
    spineBone->SetLocalRotation(m_SpineRotation);
}

}  // namespace drennvale
