/*
 * Clears and merges ability modifiers held in one flat record. Add first settles the shot kinds,
 * which can end the merge early, and only then reaches the numbers; several of these are held
 * within bounds.
 */
#include "game/stage/AbilityStats.h"

#include <algorithm>

namespace drennvale {

void AbilityStats::Reset() {
    // Assigning a fresh record clears the weapon type too, so it is set aside first.
    const WeaponType kept = weaponType;
    *this = AbilityStats{};
    weaponType = kept;
}

void AbilityStats::Add(const AbilityStats& other) {
    // Only a kind set on both sides stops the merge; piercing meeting piercing leaves even the
    // numbers untouched.
    const bool bothShotKinds = (piercing && other.piercing) || (ricochet && other.ricochet) ||
                               (bouncyWall && other.bouncyWall) || (multiShot && other.multiShot) ||
                               (diagonalShot && other.diagonalShot) || (frontShot && other.frontShot);
    if (bothShotKinds) return;
    // A shot kind that changes the damage comes alone: its numbers are not merged.
    if (other.piercing) {
        piercing = true;
        return;
    }
    if (other.ricochet) {
        ricochet = true;
        return;
    }
    if (other.bouncyWall) {
        bouncyWall = true;
        return;
    }
    multiShot = multiShot || other.multiShot;
    diagonalShot = diagonalShot || other.diagonalShot;
    frontShot = frontShot || other.frontShot;

    hpMax += other.hpMax;
    // Assigned, not summed: merging an ability without a heal sets this back to 0.
    hpRestoreHeal = other.hpRestoreHeal;
    hpRestoreHealExtra += other.hpRestoreHealExtra;
    hpRestoreKill += other.hpRestoreKill;
    critChance += other.critChance;
    // The sum is clamped, not the addend: 1.5 held plus 1 gives 2, not 2.5.
    invincibleTime = std::clamp(invincibleTime + other.invincibleTime, 0.0f, 2.0f);
    freezeTime = std::clamp(freezeTime + other.freezeTime, 0.0f, 0.25f);
    attackDamage += other.attackDamage;
    attackDamageLowHP = std::clamp(attackDamageLowHP + other.attackDamageLowHP, 0.0f, 0.5f);
    attackSpeed += other.attackSpeed;
    criticalChance += other.criticalChance;
    criticalDamage += other.criticalDamage;
    headshotDamage += other.headshotDamage;
    xp = std::clamp(xp + other.xp, 0.0f, 1.0f);
}

}  // namespace drennvale
