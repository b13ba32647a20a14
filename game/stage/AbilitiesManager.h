#pragma once
#include "game/core/singletons/SceneInstance.h"
#include "game/stage/AbilityStats.h"

namespace drennvale {

// The run-scoped abilities: the accumulated stats the combat code reads.
class AbilitiesManager : public SceneInstance<AbilitiesManager> {
public:
    AbilityStats stats;

    // The damage multiplier of the player's shots: 1 + attackDamage, plus the low-health bonus growing from
    // nothing at 70 % health to its full value at 0.
    float GetDamageBonus() const;
};

}  // namespace drennvale
