#pragma once
#include "engine/math/Quaternion.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Transform;
}

namespace drennvale {

class IEnemyController;

// Bends an enemy's spine so that its upper body points up or down at the player.
class CEnemyLookAtPlayer : public engine::Kestrane {
public:
    // Bone transforms, set on the template.
    engine::Ref<engine::Transform> neck;
    engine::Ref<engine::Transform> hips;
    engine::Ref<engine::Transform> spine;

    // One frame of the spine's turn toward the player: while aiming, the spine's current (animated) local
    // rotation tilted by the pitch from the neck to the player's aim point about the enemy's right axis,
    // expressed relative to the hips; otherwise the animated rotation itself. `stored` moves toward that
    // by frame time x `turnRate`. Without a player, or a bone, the animated rotation is the target.
    static engine::Quaternion SpineAim(bool aiming, bool aimAtBone, float turnRate, const engine::Transform& enemy,
                                       const engine::Transform& hipsBone, const engine::Transform& spineBone,
                                       const engine::Transform* neckBone, const engine::Quaternion& stored);

    void Awake() override;
    void LateUpdate() override;

    const engine::Quaternion& spineRotation() const { return m_SpineRotation; }

private:
    engine::Ref<IEnemyController> controller;
    engine::Quaternion m_SpineRotation = engine::Quaternion::identity;
};

}  // namespace drennvale
