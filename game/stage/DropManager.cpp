/*
 * Turns requests for drops into timed bursts from four pools, one per kind. Each request passes
 * through Spawn, which checks pool and count and starts a routine; after the delay the routine
 * shows the drops one by one, gives each its kind and launch velocity and leaves the movement to
 * Drop. The list of shown drops serves the counting, while clearing the stage stops the routines
 * and hides the pools.
 */
#include "game/stage/DropManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropsPool.h"
#include "game/stage/Game.h"

namespace drennvale {

void DropManager::OnStartSpawnXP(float /*xp*/, const engine::Vector3& position, float delay) {
    Spawn(DropType::xp, xpDropCount, position, delay);
}

void DropManager::OnSpawnBlueprint(const engine::Vector3& position, float delay) {
    // Until the profile is loaded its empty item list proves nothing, so the blueprint is let
    // through.
    if (PlayerProfile::loaded && PlayerProfile::items.empty()) return;
    Spawn(DropType::blueprint, 1, position, delay);
}

void DropManager::OnSpawnWeapon(const engine::Vector3& position, float delay) {
    Spawn(DropType::item, 1, position, delay);
}

void DropManager::OnSpawnHeart(const engine::Vector3& position, float delay, bool isBoss) {
    Game* game = Game::Current();
    // Outside a running game the tuning comes from the shared asset.
    const GameData& data = game ? game->Data() : *AssetManager::Instance()->gameData;
    Spawn(DropType::heart, isBoss ? data.heartDropCountBoss : data.heartDropCount, position, delay);
}

int DropManager::GetHeartHealAmount() const {
    Game* game = Game::Current();
    const GameData& data = game ? game->Data() : *AssetManager::Instance()->gameData;
    // The skill is added before the percentage, so the extra raises both: 20 + 5 = 25, and an
    // extra of 0.2 adds 5 more for 30.
    const int h = data.heartHealAmount + PlayerProfile::GetSkillValue(SkillType::Healer);
    const AbilitiesManager* abilities = AbilitiesManager::Instance();
    const float extra = abilities ? abilities->stats.hpRestoreHealExtra : 0.0f;
    return h + engine::Mathf::RoundToInt(extra * static_cast<float>(h));
}

void DropManager::DisableAllDrops() {
    // The routines stop first, so that no waiting burst shows another drop after the pools are
    // hidden.
    StopAllRoutines();
    alive.clear();
    for (const engine::Ref<DropsPool>& pool : {poolXP, poolBlueprints, poolItems, poolHearts})
        if (DropsPool* live = pool.get()) live->HideAll();
}

int DropManager::CountActive(DropType type) const {
    int n = 0;
    for (const engine::Ref<Drop>& drop : alive)
        if (const Drop* live = drop.get(); live && live->Active() && live->dropType == type) ++n;
    return n;
}

DropsPool* DropManager::PoolOf(DropType type) const {
    switch (type) {
        case DropType::xp: return poolXP.get();
        case DropType::blueprint: return poolBlueprints.get();
        case DropType::item: return poolItems.get();
        case DropType::heart: return poolHearts.get();
        default: engine::Log::Error("undefined dropType ", ToString(type)); return nullptr;
    }
}

void DropManager::Spawn(DropType type, int count, const engine::Vector3& position, float delay) {
    if (!PoolOf(type)) {
        engine::Log::Error("cannot spawn drop");
        return;
    }
    // A count of zero or less is a valid request for nothing and is not logged.
    if (count <= 0) return;
    StartRoutine(SpawnBurst(type, count, position, delay));
}

// The position is taken by value because the routine outlives the call, and a reference could
// dangle after the first wait.
engine::Routine DropManager::SpawnBurst(DropType type, int count, engine::Vector3 position, float delay) {
    co_await engine::Seconds(delay);
    // An item drop needs an item to yield: without the catalog or a qualifying item none is made, and
    // nothing is heard of it.
    const auto nextItemId = [] {
        return Catalog::loaded ? Catalog::GetRandomItemId(PlayerProfile::items.empty()) : std::string();
    };
    // The first id is drawn before the sound, so a burst that can yield no item stays silent.
    std::string itemId = type == DropType::item ? nextItemId() : std::string();
    if (type == DropType::item && itemId.empty()) {
        engine::Log::Warning("DropManager> no catalog item for an item drop; none made");
        co_return;
    }
    CombatFx::PlayFlat(Sfx::DropSpawnXP);
    for (int i = 0; i < count; ++i) {
        // Looked up on every pass, since the pool may have gone during the wait.
        DropsPool* pool = PoolOf(type);
        if (!pool) co_return;
        // The first drop uses the id drawn above; each later one draws its own, as the previous id
        // was moved into its drop.
        if (type == DropType::item && i > 0) itemId = nextItemId();
        if (type == DropType::item && itemId.empty()) continue;
        const engine::Quaternion rotation =
            type == DropType::xp ? engine::Quaternion::Euler(0, engine::Random::Range(-180.0f, 180.0f), 0)
                                 : engine::Quaternion::identity;
        PoolItem* shown = pool->OnShowPoolItem(position, rotation);
        Drop* drop = shown ? shown->GetComponent<Drop>() : nullptr;
        if (!drop) {
            engine::Log::Error("DropManager> the pool of ", ToString(type), " drops gave no drop");
            co_return;
        }
        drop->dropType = type;
        // Set after showing, because OnEnable resets the state to None.
        drop->state = DropState::Falling;
        const engine::Vector3 r = engine::Random::insideUnitSphere();
        // The upward speed is fixed and only the sideways part is random, at most sideForce on
        // either axis.
        drop->velocity = engine::Vector3(r.x * sideForce, upForce, r.z * sideForce);
        if (type == DropType::item) {
            // The id goes in first, as SetupItem looks the definition up by it.
            drop->itemId = std::move(itemId);
            drop->SetupItem();
        } else if (type == DropType::blueprint) {
            drop->blueprintType = static_cast<BlueprintType>(engine::Random::Range(0, 4));
            const std::shared_ptr<SpritesData>& sprites = AssetManager::Instance()->sprites;
            const auto kind = static_cast<size_t>(drop->blueprintType);
            // If the kind has no icon in the list, the renderers keep the sprite they had.
            for (const auto& renderer : drop->spriteRenderer)
                if (engine::SpriteRenderer* icon = renderer.get();
                    icon && sprites && kind < sprites->bluePrintIcons.size())
                    icon->SetSprite(engine::SpriteHandle{sprites->bluePrintIcons[kind]});
        }
        // The ring can hand out a drop that is already listed; a second entry would make
        // CountActive count it twice.
        if (std::find(alive.begin(), alive.end(), engine::Ref<Drop>(drop)) == alive.end()) alive.emplace_back(drop);
        // Spreads the burst out: with four drops at 0.019 s there are three gaps, at least 0.057 s
        // from first to last.
        co_await engine::Seconds(dropInterval);
    }
}

}  // namespace drennvale
