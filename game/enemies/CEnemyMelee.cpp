#include "game/enemies/CEnemyMelee.h"

#include "engine/animation/Animator.h"
#include "engine/world/GameObject.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/MeleeWeapon.h"

namespace drennvale {

const engine::MethodTable<CEnemyMelee>& CEnemyMelee::Methods() {
    static const engine::MethodTable<CEnemyMelee> table{{kOnMeleeAttackEnd, &CEnemyMelee::OnMeleeAttackEnd}};
    return table;
}

void CEnemyMelee::Awake() {
    _animator = GetComponent<engine::Animator>();
    enemyHealth = GetComponent<CEnemyHealth>();
}

void CEnemyMelee::OnEnable() { shooting = false; }

void CEnemyMelee::Update() {
    // Death ends the swing at once: the blade goes dead with its owner.
    const CEnemyHealth* health = enemyHealth.get();
    const MeleeWeapon* blade = weapon.get();
    if (health && health->dead && (shooting || (blade && blade->Active()))) OnMeleeAttackEnd();
}

void CEnemyMelee::Shoot() {
    shooting = true;
    if (MeleeWeapon* blade = weapon.get()) blade->SetActive(true);
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger("Fire");
}

void CEnemyMelee::Setup(const EnemyData::WeaponData& value) {
    shooting = false;
    weaponData = value;
    if (MeleeWeapon* blade = weapon.get()) {
        blade->damage = value.damage;
        // A swing cut off by the last life (or by a pool's reuse) leaves nothing live.
        blade->SetActive(false);
    }
}

void CEnemyMelee::OnMeleeAttackEnd() {
    shooting = false;
    if (MeleeWeapon* blade = weapon.get()) blade->SetActive(false);
}

}  // namespace drennvale
