#pragma once
#include <string>
#include <vector>

#include "game/core/singletons/SceneInstance.h"
#include "game/stage/AbilityStats.h"

namespace drennvale {

// The run-scoped abilities: the accumulated stats the combat code reads.
class AbilitiesManager : public SceneInstance<AbilitiesManager> {
public:
    AbilityStats stats;
    // The asset names of the abilities acquired in this run, in order (the same one may repeat).
    std::vector<std::string> acquiredAbilities;

    // Forgets the run's abilities: fresh stats with the profile's fire-rate bonus.
    void ResetStats();
    // Re-acquires a saved run's abilities by asset name.
    void RestoreAbilities(const std::vector<std::string>& saved);
    std::vector<std::string> GetAcquiredAbilitesNames() const { return acquiredAbilities; }

    // The damage multiplier of the player's shots: 1 + attackDamage, plus the low-health bonus growing from
    // nothing at 70 % health to its full value at 0.
    float GetDamageBonus() const;
};

}  // namespace drennvale
