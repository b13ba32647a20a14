/*
 * Finds the projectile pools below it at wake-up and routes each request to the pool registered
 * for the asked kind. A kind without a pool gives null or does nothing, so callers must check the
 * item they get back.
 */
#include "game/combat/BallisticManager.h"

#include "game/core/pools/PoolItem.h"

namespace drennvale {

void BallisticManager::Awake() {
    // Registration starts from an empty map, so no earlier entry survives it.
    pools.clear();
    for (BulletPool* pool : GetComponentsInChildren<BulletPool>(true)) pools[pool->type] = pool;
}

BulletPool* BallisticManager::PoolOf(BulletType bType) const {
    auto it = pools.find(bType);
    return it == pools.end() ? nullptr : it->second.get();
}

PoolItem* BallisticManager::OnShowPoolItem(BulletType bType, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, engine::Transform* parent) {
    BulletPool* pool = PoolOf(bType);
    return pool ? pool->OnShowPoolItem(position, rotation, parent) : nullptr;
}

void BallisticManager::PlaySfx(BulletType bType, const engine::Vector3& position) const {
    if (BulletPool* pool = PoolOf(bType)) pool->PlaySfx(position);
}

void BallisticManager::HideAll() {
    for (auto& [type, pool] : pools)
        if (pool) pool->HideAll();
}

}  // namespace drennvale
