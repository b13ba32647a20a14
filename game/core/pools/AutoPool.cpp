/*
 * Reuses the inactive items of a list and calls the factory when none is free. There is no release
 * call: an item's active flag is the only record of its use, so deactivating it returns it to the
 * pool.
 */
#include "game/core/pools/AutoPool.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"

namespace drennvale {

AutoPool::AutoPool(GrowAction growCall, int prewarmCount) : m_GetNewItem(std::move(growCall)) {
    // Ten prewarmed items leave room for ten more before the vector reallocates; a negative count
    // reserves nothing and skips the loop.
    pool.reserve(static_cast<size_t>(std::max(0, prewarmCount)) * 2);
    for (int i = 0; i < prewarmCount; ++i)
        if (PoolItem* item = Grow()) item->SetActive(false);
}

PoolItem* AutoPool::Grow() {
    PoolItem* item = m_GetNewItem ? m_GetNewItem() : nullptr;
    if (!item) {
        engine::Log::Error("AutoPool: the factory made no item");
        return nullptr;
    }
    pool.emplace_back(item);
    return item;
}

PoolItem* AutoPool::OnShowPoolItem(const engine::Vector3& position, const engine::Quaternion& rotation) {
    // An item destroyed by its user (a timed destroy on a pooled object) is reported once and dropped,
    // never handed out dead.
    const auto dead = std::erase_if(pool, [](const engine::Ref<PoolItem>& candidate) { return !candidate; });
    if (dead > 0) engine::Log::Error("AutoPool: ", dead, " pooled item(s) were destroyed; dropping them");
    PoolItem* item = nullptr;
    // After the erase above every remaining reference is live, so it is dereferenced unchecked.
    for (auto& candidate : pool)
        if (!candidate->Active()) {
            item = candidate.get();
            break;
        }
    if (!item) item = Grow();
    if (!item) return nullptr;
    // A newly made item may arrive active; switching it off first makes it become active at its
    // new position.
    item->SetActive(false);
    item->transform()->SetPositionAndRotation(position, rotation);
    item->SetActive(true);
    return item;
}

void AutoPool::HideAll() {
    for (auto& item : pool)
        if (item) item->SetActive(false);
}

void AutoPool::Destroy() {
    for (auto& item : pool)
        if (item) engine::Object::Destroy(item->gameObject());
    pool.clear();
}

}  // namespace drennvale
