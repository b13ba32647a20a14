#include "game/enemies/MeleeWeapon.h"

#include "engine/physics/Collider.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"

namespace drennvale {

void MeleeWeapon::Awake() {
    _collider = GetComponent<engine::Collider>();
    if (const CEnemy* enemy = GetComponentInParent<CEnemy>(true)) _enemyTransform = enemy->transform();
    enemyHealth = GetComponentInParent<CEnemyHealth>(true);
    // Nothing is live before the first swing, whatever the template left enabled.
    if (engine::Collider* trigger = _collider.get()) trigger->SetEnabled(_active);
}

void MeleeWeapon::SetActive(bool value) {
    _active = value;
    if (engine::Collider* trigger = _collider.get()) trigger->SetEnabled(value);
}

void MeleeWeapon::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Const::LAYER_PLAYER) return;
    engine::Collider* trigger = _collider.get();
    // A corpse never hits, nor does a blade left live by anything else than a swing.
    const CEnemyHealth* health = enemyHealth.get();
    if (!_active || (health && health->dead)) {
        if (trigger) trigger->SetEnabled(false);
        return;
    }
    const CPlayerController* controller = other->GetComponent<CPlayerController>();
    if (controller && controller->IsCrouching()) return;
    CPlayerHealth* player = other->GetComponent<CPlayerHealth>();
    if (!player) return;
    // One hit per swing: the trigger stays off until the next one.
    if (trigger) trigger->SetEnabled(false);
    player->DoDamage(static_cast<float>(damage), _enemyTransform.get(), false, EnemyType::Melee);
}

}  // namespace drennvale
