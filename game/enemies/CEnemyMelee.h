#pragma once
#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/enemies/EnemyWeapon.h"

namespace engine {
class Animator;
}

namespace drennvale {

class CEnemyHealth;
class MeleeWeapon;

// A melee enemy's weapon: each attack is one swing of its MeleeWeapon, live from Shoot until the swing's
// animation event OnMeleeAttackEnd. It reaches the player through walls.
class CEnemyMelee : public EnemyWeapon {
public:
    static constexpr char kOnMeleeAttackEnd[] = "OnMeleeAttackEnd";

    engine::Ref<MeleeWeapon> weapon;  // set on the template
    engine::Ref<engine::Animator> _animator;

    static const engine::MethodTable<CEnemyMelee>& Methods();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool CanShootPlayer() override { return true; }
    void AimToPlayer() override {}
    void OnShowWeaponTell() override {}
    void OnHideWeaponTell() override {}
    void DoPreFeedback() override {}
    void HidePreFeedback() override {}
    void Shoot() override;
    void Setup(const EnemyData::WeaponData& value) override;

    // Called by the animation event at the end of the swing (and when a hurt cuts the swing short).
    void OnMeleeAttackEnd();

private:
    engine::Ref<CEnemyHealth> enemyHealth;
};

}  // namespace drennvale
