#pragma once
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/routine/MethodTable.h"
#include "game/data/EnemyData.h"
#include "game/enemies/IEnemyShooting.h"

namespace engine {
class Animator;
}

namespace drennvale {

class CEnemyHealth;
class MeleeWeapon;

// A melee enemy's weapon: each attack is one swing of its MeleeWeapon, live from Shoot until the swing's
// animation event OnMeleeAttackEnd. It reaches the player through walls.
class CEnemyMelee : public engine::Kestrane, public IEnemyShooting {
public:
    static constexpr char kOnMeleeAttackEnd[] = "OnMeleeAttackEnd";

    engine::Ref<MeleeWeapon> weapon;  // set on the template
    engine::Ref<engine::Animator> _animator;

    static const engine::MethodTable<CEnemyMelee>& Methods();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    const EnemyData::WeaponData& WeaponData() const override { return weaponData; }
    void SetWeaponData(const EnemyData::WeaponData& value) override { weaponData = value; }
    bool Enabled() const override { return enabled(); }
    void SetWeaponEnabled(bool value) override { SetEnabled(value); }
    bool Shooting() const override { return shooting; }
    void SetShooting(bool value) override { shooting = value; }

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
    EnemyData::WeaponData weaponData;
    bool shooting = false;
    engine::Ref<CEnemyHealth> enemyHealth;
};

}  // namespace drennvale
