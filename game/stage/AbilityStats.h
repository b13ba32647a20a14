#pragma once

namespace drennvale {

// The run's accumulated ability modifiers (a plain value record).
struct AbilityStats {
    float hpMax = 0;              // maximum-health factor: base maximum × (1 + hpMax)
    float hpRestoreKill = 0;      // heal on each kill, as a fraction of the enemy's base hit points
    float critChance = 0;         // added to the critical-hit chance
    float invincibleTime = 0;     // seconds of the periodic shield, in [0, 2]
    float freezeTime = 0;         // seconds a hit enemy freezes, in [0, 0.25]
    float attackDamage = 0;       // added to the damage multiplier
    float attackDamageLowHP = 0;  // damage added as the player's health falls below 70 %, in [0, 0.5]
    float attackSpeed = 0;        // weapon fire-rate and reload factor (1 + attackSpeed)
    float criticalDamage = 0;     // added to the critical-hit damage multiplier
    float headshotDamage = 0;     // added to the headshot damage multiplier
    float xp = 0;                 // experience per enemy factor (1 + xp), in [0, 1]
};

}  // namespace drennvale
