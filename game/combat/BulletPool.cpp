/*
 * Extends the generic pool with checks on its projectiles at wake-up and with the firing sound of
 * its kind. The checks only log: an item that fails one stays in the pool.
 */
#include "game/combat/BulletPool.h"

#include "engine/core/Log.h"
#include "game/combat/Bullet.h"
#include "game/combat/CombatFx.h"
#include "game/enemies/CHazardDamage.h"

namespace drennvale {

void BulletPool::Awake() {
    // The base call comes first, because the loop below walks the items it collects.
    PoolBase::Awake();
    for (const auto& item : pool) {
        const Bullet* bullet = item ? item->GetComponent<Bullet>() : nullptr;
        if (!bullet) {
            engine::Log::Error("BulletPool: item '", item ? item->name() : std::string("?"), "' of pool '", name(),
                               "' has no Bullet");
            continue;
        }
        if (bullet->bType != type)
            engine::Log::Error("BulletPool: item '", item->name(), "' is a ", ToString(bullet->bType),
                               " in the pool of ", ToString(type));
        // The player's two kinds need no hazard component, since their hits never go through
        // HitPlayer; any other kind without one would reach the player and do no damage.
        const bool enemyShot = bullet->bType != BulletType::PlayerBullet && bullet->bType != BulletType::PlayerMissile;
        if (enemyShot && !item->GetComponent<CHazardDamage>())
            engine::Log::Error("BulletPool: enemy projectile '", item->name(), "' of pool '", name(),
                               "' has no CHazardDamage");
    }
}

void BulletPool::PlaySfx(const engine::Vector3& position) const {
    if (sound != Sfx::None) CombatFx::Play3D(sound, position);
}

}  // namespace drennvale
