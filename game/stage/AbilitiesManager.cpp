#include "game/stage/AbilitiesManager.h"

#include "engine/math/Mathf.h"
#include "game/combat/CPlayerHealth.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"

namespace drennvale {

float AbilitiesManager::GetDamageBonus() const {
    const Game* game = Game::Current();
    const CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance();
    const float base = 1.0f + stats.attackDamage;
    if (!player || player->maxHp() <= 0) return base;
    const float r = static_cast<float>(player->hp()) / static_cast<float>(player->maxHp());
    if (r < 0.7f) return base + stats.attackDamageLowHP * (1.0f - engine::Mathf::Clamp01(r / 0.7f));
    return base;
}

void AbilitiesManager::ResetStats() {
    acquiredAbilities.clear();
    stats = AbilityStats{};
    stats.attackSpeed = PlayerProfile::GetPlayerFirerateBonus();
    stats.attackDamage = 0;
}

void AbilitiesManager::RestoreAbilities(const std::vector<std::string>& saved) {
    // Until the ability definitions are read here, a restored ability is known by its name only.
    for (const std::string& name : saved)
        if (!name.empty()) acquiredAbilities.push_back(name);
}

}  // namespace drennvale
