#pragma once
#include <tuple>

#include "engine/data/JsonField.h"
#include "game/data/Enums.h"

namespace drennvale {

// What one ability changes, and the run's accumulated modifiers (a plain value record). Fractions are plain
// factors: 0.1 in hpMax is +10 % maximum health.
struct AbilityStats {
    float hpMax = 0;               // maximum-health factor: base maximum × (1 + hpMax)
    float hpRestoreHeal = 0;       // one-off heal on acquisition, as a fraction of the maximum
    float hpRestoreHealExtra = 0;  // extra heal of hearts
    float hpRestoreKill = 0;       // heal on each kill, as a fraction of the enemy's base hit points
    float critChance = 0;          // added to the critical-hit chance
    float invincibleTime = 0;      // seconds of the periodic shield, in [0, 2]
    float freezeTime = 0;          // seconds a hit enemy freezes, in [0, 0.25]
    float attackDamage = 0;        // added to the damage multiplier
    float attackDamageLowHP = 0;   // damage added as the player's health falls below 70 %, in [0, 0.5]
    float attackSpeed = 0;         // weapon fire-rate and reload factor (1 + attackSpeed)
    float criticalChance = 0;      // kept for the data; critChance is the critical chance
    float criticalDamage = 0;      // added to the critical-hit damage multiplier
    float headshotDamage = 0;      // added to the headshot damage multiplier
    float xp = 0;                  // experience per enemy factor (1 + xp), in [0, 1]
    float speed = 0;               // never merged
    // Shot kinds: only one of them is ever held.
    bool piercing = false;
    bool ricochet = false;
    bool bouncyWall = false;
    bool multiShot = false;
    bool diagonalShot = false;
    bool frontShot = false;
    // The weapon a definition hands over; never merged.
    WeaponType weaponType = WeaponType::None;

    // Every number 0 and every flag false; the weapon type stays.
    void Reset();
    // Merges another ability's stats into this record: a second shot kind changes nothing, a first one is
    // taken alone, otherwise the numbers are summed (the heal replaced) within their bounds.
    void Add(const AbilityStats& other);

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("hpMax", &AbilityStats::hpMax),
            engine::Field("hpRestoreHeal", &AbilityStats::hpRestoreHeal),
            engine::Field("hpRestoreHealExtra", &AbilityStats::hpRestoreHealExtra),
            engine::Field("hpRestoreKill", &AbilityStats::hpRestoreKill),
            engine::Field("critChance", &AbilityStats::critChance),
            engine::Field("invincibleTime", &AbilityStats::invincibleTime),
            engine::Field("freezeTime", &AbilityStats::freezeTime),
            engine::Field("attackDamage", &AbilityStats::attackDamage),
            engine::Field("attackDamageLowHP", &AbilityStats::attackDamageLowHP),
            engine::Field("attackSpeed", &AbilityStats::attackSpeed),
            engine::Field("criticalChance", &AbilityStats::criticalChance),
            engine::Field("criticalDamage", &AbilityStats::criticalDamage),
            engine::Field("headshotDamage", &AbilityStats::headshotDamage),
            engine::Field("xp", &AbilityStats::xp),
            engine::Field("speed", &AbilityStats::speed),
            engine::Field("piercing", &AbilityStats::piercing),
            engine::Field("ricochet", &AbilityStats::ricochet),
            engine::Field("bouncyWall", &AbilityStats::bouncyWall),
            engine::Field("multiShot", &AbilityStats::multiShot),
            engine::Field("diagonalShot", &AbilityStats::diagonalShot),
            engine::Field("frontShot", &AbilityStats::frontShot),
            engine::Field("weaponType", &AbilityStats::weaponType),
        };
    }
};

}  // namespace drennvale
