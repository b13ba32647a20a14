#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/singletons/SceneInstance.h"
#include "game/stage/AbilityData.h"
#include "game/stage/AbilityStats.h"

namespace drennvale {

class CPlayerHealth;

// The run-scoped abilities: the list of every ability, those acquired in this run and the accumulated
// stats the combat code reads. Everything is reset at each run start and rebuilt from the saved names
// when a saved run resumes.
class AbilitiesManager : public SceneInstance<AbilitiesManager> {
public:
    using AbilityPtr = std::shared_ptr<AbilityData>;
    using AbilityList = std::vector<AbilityPtr>;
    static constexpr int kOfferSize = 3;
    using Offer = std::array<AbilityPtr, kOfferSize>;

    // The definition store's list (shared, so remote overwrites are seen); never null once awake.
    std::shared_ptr<AbilityList> abilities;
    AbilityStats stats;
    // In the order acquired; the same ability may appear more than once.
    AbilityList acquiredAbilities;

    void Awake() override;

    // Forgets the acquired abilities; the fire-rate stat starts from the profile's Athletic bonus.
    void ResetStats();
    // Three distinct abilities drawn by weight. With fewer distinct abilities of positive weight than
    // slots, the offer holds what there is and the other slots stay empty (null).
    Offer GetRandomAbility() const;
    // Acquires an ability with its one-off effects (heal, raise of the maximum, weapon pick-up); during the
    // first stage the run is saved at once.
    void AddAbility(const AbilityPtr& ability);
    // Re-acquires a saved run's abilities by asset name, with their effects but without saving the run
    // (the resume saves it itself). Unknown names are skipped.
    void RestoreAbilities(const std::vector<std::string>& saved);

    AbilityList GetAcquiredAbilites() const { return acquiredAbilities; }
    std::vector<std::string> GetAcquiredAbilitesNames() const;

    // The damage multiplier of the player's shots: 1 + attackDamage, plus the low-health bonus growing from
    // nothing at 70 % health to its full value at 0.
    float GetDamageBonus() const;

    // The first listed heal ability; null when there is none.
    AbilityPtr heal() const;
    // The damage change of the first listed ability of that shot kind; 0 when there is none.
    float GetPiercePenalty() const;
    float GetRicochetPenalty() const;
    float GetBouncePenalty() const;

private:
    void Acquire(const AbilityPtr& ability, bool saveOnFirstStage);
    static CPlayerHealth* Player();
    template <class Pred>
    AbilityPtr FindFirst(Pred&& pred) const;
};

}  // namespace drennvale
