#pragma once
#include "game/data/EnemyData.h"

namespace drennvale {

// One weapon of an enemy, driven by the enemy's controller. The i-th weapon component of an object is
// paired with the i-th weapon entry of its definition.
class IEnemyShooting {
public:
    virtual ~IEnemyShooting() = default;

    virtual const EnemyData::WeaponData& WeaponData() const = 0;
    virtual void SetWeaponData(const EnemyData::WeaponData& weaponData) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetWeaponEnabled(bool value) = 0;
    // True while the attack (burst, flame, swing) is still in progress.
    virtual bool Shooting() const = 0;
    virtual void SetShooting(bool value) = 0;

    // A free line of fire to the player.
    virtual bool CanShootPlayer() = 0;
    // Turns the weapon part toward the player by one frame's step.
    virtual void AimToPlayer() = 0;
    virtual void OnShowWeaponTell() = 0;
    // Safe to call while hidden.
    virtual void OnHideWeaponTell() = 0;
    // The last warning before the attack; safe to call every frame.
    virtual void DoPreFeedback() = 0;
    virtual void HidePreFeedback() = 0;
    // Starts one attack and sets Shooting.
    virtual void Shoot() = 0;
    // Stores the definition entry and clears Shooting.
    virtual void Setup(const EnemyData::WeaponData& weaponData) = 0;
};

}  // namespace drennvale
