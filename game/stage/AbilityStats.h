#pragma once

namespace drennvale {

// The run's accumulated ability modifiers (a plain value record).
struct AbilityStats {
    float hpMax = 0;           // maximum-health factor: base maximum × (1 + hpMax)
    float invincibleTime = 0;  // seconds of the periodic shield, in [0, 2]
    float attackSpeed = 0;  // weapon fire-rate and reload factor (1 + attackSpeed)
};

}  // namespace drennvale
