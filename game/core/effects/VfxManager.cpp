#include "game/core/effects/VfxManager.h"

#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace drennvale {

namespace {
// Whether every object from `object` up to `root` is switched on. The hierarchy flags of the descendants
// are not yet settled while the root wakes, so the own flags are read instead.
bool ActiveUpTo(const engine::Transform* object, const engine::Transform* root) {
    for (const engine::Transform* t = object; t && t != root; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}
}  // namespace

void VfxManager::Awake() {
    // Only pools active at this moment count; one activated later is never added.
    for (VfxPool* pool : GetComponentsInChildren<VfxPool>(true))
        if (ActiveUpTo(pool->transform(), transform())) pools.insert_or_assign(pool->type, pool);
}

PoolItem* VfxManager::OnShowPoolItem(VfxType bType, const engine::Vector3& pos, const engine::Quaternion& rot,
                                     engine::Transform* parent) {
    auto it = pools.find(bType);
    if (it == pools.end()) return nullptr;
    VfxPool* pool = it->second.get();
    return pool ? pool->OnShowPoolItem(pos, rot, parent) : nullptr;
}

void VfxManager::HideAll() {
    for (auto& [type, pool] : pools)
        if (pool) pool->HideAll();
}

}  // namespace drennvale
