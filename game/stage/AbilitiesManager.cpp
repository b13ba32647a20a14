/*
 * Offers abilities by weighted random draw and keeps the running total of those acquired. The
 * ability list comes from AssetStore in Awake, and an acquired ability goes through Acquire, which
 * adds its stats, then applies healing, extra health and a weapon at once. AddAbility may also
 * save the game, while RestoreAbilities replays saved names without saving. The remaining getters
 * derive damage figures from the totals or from the list.
 */
#include "game/stage/AbilitiesManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/data/AssetStore.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/UILifeBar.h"

namespace drennvale {
namespace {
// Draws of one slot before it is left empty: only weights too small for the float sum to reach get near.
constexpr int kMaxDrawsPerSlot = 1000;
}  // namespace

void AbilitiesManager::Awake() {
    SceneInstance::Awake();
    abilities = AssetStore::Get().abilityData;
    if (!abilities) abilities = std::make_shared<AbilityList>();
    ResetStats();
}

void AbilitiesManager::ResetStats() {
    acquiredAbilities.clear();
    stats.Reset();
    // The run starts from the profile's fire rate bonus, so this has to follow stats.Reset().
    stats.attackSpeed = PlayerProfile::GetPlayerFirerateBonus();
    stats.attackDamage = 0;
}

AbilitiesManager::Offer AbilitiesManager::GetRandomAbility() const {
    Offer offer{};
    if (!abilities) return offer;
    const AbilityList& list = *abilities;
    float sum = 0;
    int drawable = 0;
    for (const AbilityPtr& ability : list) {
        if (!ability) continue;
        sum += ability->weight;
        if (ability->weight > 0) ++drawable;
    }
    // Written as a negation so that a NaN sum is refused along with zero and negative ones.
    if (!(sum > 0) || !std::isfinite(sum)) {
        engine::Log::Error("AbilitiesManager> no ability can be offered (total weight ", sum, ")");
        return offer;
    }
    // With fewer weighted abilities than slots the rest stay null. Otherwise the loop would keep
    // drawing for a distinct ability that doesn't exist.
    const int slots = drawable < kOfferSize ? drawable : kOfferSize;
    for (int i = 0; i < slots; ++i) {
        for (int draw = 0; draw < kMaxDrawsPerSlot; ++draw) {
            // Each weight takes its share of the sum from v until v reaches zero or less. With
            // weights 1 and 3, v = 0.5 drops to 0.25 after the first and to -0.5 after the second,
            // so the second is picked.
            float v = engine::Random::value();
            AbilityPtr picked;
            for (const AbilityPtr& ability : list) {
                if (!ability) continue;
                v -= ability->weight / sum;
                if (v <= 0) {
                    picked = ability;
                    break;
                }
            }
            if (!picked) break;  // rounding left v above 0 at the end: the slot stays empty
            bool taken = false;
            for (int j = 0; j < i; ++j) taken = taken || offer[j] == picked;
            // An ability already in an earlier slot is drawn again, so an offer never holds the
            // same one twice.
            if (taken) continue;
            offer[i] = picked;
            break;
        }
    }
    return offer;
}

void AbilitiesManager::AddAbility(const AbilityPtr& ability) { Acquire(ability, true); }

// Names are applied in saved order, and a repeated name counts again. Names no longer in the list
// are skipped. Healing and weapon pickups run here too, as in a fresh acquisition.
void AbilitiesManager::RestoreAbilities(const std::vector<std::string>& saved) {
    if (!abilities) return;
    for (const std::string& name : saved) {
        AbilityPtr found = FindFirst([&name](const AbilityData& a) { return a.name == name; });
        if (found) Acquire(found, false);
    }
}

void AbilitiesManager::Acquire(const AbilityPtr& ability, bool saveOnFirstStage) {
    if (!ability) {
        engine::Log::Error("AbilitiesManager> AddAbility without an ability");
        return;
    }
    stats.Add(ability->stats);
    acquiredAbilities.push_back(ability);
    CPlayerHealth* player = Player();

    if (stats.hpRestoreHeal > 0) {
        CombatFx::PlayFlat(Sfx::VO_Health);
        if (player) {
            const float heal = stats.hpRestoreHeal * static_cast<float>(player->maxHp());
            player->SetHp(player->hp() + engine::Mathf::TruncToInt(heal));
            player->ShowHealVfx();
        }
        // Healing happens once: left in the total, it would be repeated with the next ability. It
        // is cleared even when there is no player to heal. A value of 0.25 with 1000 maximum
        // health gives 250.
        stats.hpRestoreHeal = 0;
    }
    if (ability->stats.hpMax > 0 && player) {
        // Current health rises with the maximum: 0.25 of a _maxHp of 900 adds 225. This tests the
        // new ability's own value, not the total, so later abilities don't trigger it again.
        const float raise = ability->stats.hpMax * static_cast<float>(player->_maxHp);
        player->SetHp(player->hp() + engine::Mathf::TruncToInt(raise));
        player->ShowHealVfx();
        if (Game* game = Game::Current())
            if (UILifeBar* bar = game->playerLifebar.get()) bar->RegisterPlayer();
    }
    if (ability->stats.weaponType != WeaponType::None) {
        CombatFx::PlayFlat(Sfx::VO_PickupWeapon);
        InteractiveWeapon* weapon = nullptr;
        if (Game* game = Game::Current())
            for (const auto& candidate : game->weapons)
                if (candidate && candidate->weaponType == ability->stats.weaponType) {
                    weapon = candidate.get();
                    break;
                }
        if (weapon)
            weapon->PickUpWeapon();
        else
            engine::Log::Error("AbilitiesManager> no carried weapon of type ", ToString(ability->stats.weaponType),
                               " for the ability ", ability->name);
    }
    const StageManager* stage = StageManager::Instance();
    // Comes last, after the stats, health and weapon have changed.
    if (saveOnFirstStage && stage && stage->currentStage == 0) GameProgress::SaveGame(0);
}

std::vector<std::string> AbilitiesManager::GetAcquiredAbilitesNames() const {
    std::vector<std::string> names;
    names.reserve(acquiredAbilities.size());
    for (const AbilityPtr& ability : acquiredAbilities) names.push_back(ability->name);
    return names;
}

// Falls back to the global instance when there is no current game or the game has no player set;
// the result can still be null.
CPlayerHealth* AbilitiesManager::Player() {
    const Game* game = Game::Current();
    CPlayerHealth* player = game ? game->player.get() : nullptr;
    return player ? player : CPlayerHealth::Instance();
}

float AbilitiesManager::GetDamageBonus() const {
    const CPlayerHealth* player = Player();
    const float base = 1.0f + stats.attackDamage;
    if (!player || player->maxHp() <= 0) return base;
    const float r = static_cast<float>(player->hp()) / static_cast<float>(player->maxHp());
    // The low-health bonus grows evenly from nothing at 70% health to its full value at zero. With
    // attackDamage 0.5, attackDamageLowHP 0.4 and 350 of 1000 health, r is 0.35, half the bonus
    // applies, and the result is 1.5 + 0.2 = 1.7.
    if (r < 0.7f) return base + stats.attackDamageLowHP * (1.0f - engine::Mathf::Clamp01(r / 0.7f));
    return base;
}

// Returns the first match in list order and skips null entries, so predicates can take a
// reference. When several abilities match, their order in the list decides.
template <class Pred>
AbilitiesManager::AbilityPtr AbilitiesManager::FindFirst(Pred&& pred) const {
    if (!abilities) return nullptr;
    for (const AbilityPtr& ability : *abilities)
        if (ability && pred(*ability)) return ability;
    return nullptr;
}

AbilitiesManager::AbilityPtr AbilitiesManager::heal() const {
    return FindFirst([](const AbilityData& a) { return a.stats.hpRestoreHeal > 0; });
}

// Looks in the full list, not among the acquired abilities, so the result doesn't depend on
// whether the player has piercing. The ricochet and bounce versions work alike.
float AbilitiesManager::GetPiercePenalty() const {
    const AbilityPtr found = FindFirst([](const AbilityData& a) { return a.stats.piercing; });
    return found ? found->stats.attackDamage : 0.0f;
}

float AbilitiesManager::GetRicochetPenalty() const {
    const AbilityPtr found = FindFirst([](const AbilityData& a) { return a.stats.ricochet; });
    return found ? found->stats.attackDamage : 0.0f;
}

float AbilitiesManager::GetBouncePenalty() const {
    const AbilityPtr found = FindFirst([](const AbilityData& a) { return a.stats.bouncyWall; });
    return found ? found->stats.attackDamage : 0.0f;
}

}  // namespace drennvale
