/*
 * Places the stage's box colliders from a ring of pooled items and lists them, so that they can be
 * hidden together when the layout goes.
 */
#include "game/stage/CollidersPool.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/utilities/Const.h"

namespace drennvale {

// Running out is logged but does not stop the placement: with 10 boxes listed in a pool of 10, the
// eleventh is still requested.
void CollidersPool::SpawnCollider(const ColliderData& data) {
    // The ring would take back a box still standing in this stage: the layout needs a bigger pool.
    if (activeColliders.size() >= pool.size())
        engine::Log::Error("CollidersPool> ", activeColliders.size() + 1, " colliders asked of a pool of ", pool.size(),
                           "; the oldest is moved");
    PoolItem* item = OnShowPoolItem(data.position, engine::Quaternion::Euler(data.rotation));
    if (!item) return;
    // Size and layer are set on each spawn, because a reused box may come from a different layout
    // entry.
    if (auto* box = item->GetComponent<engine::BoxCollider>()) box->SetSize(data.size);
    item->gameObject()->SetLayer(data.cover ? Const::LAYER_COVER : Const::LAYER_DEFAULT);
    activeColliders.emplace_back(item);
}

void CollidersPool::HideActiveColliders() {
    for (const engine::Ref<PoolItem>& collider : activeColliders)
        if (PoolItem* item = collider.get()) item->SetActive(false);
    activeColliders.clear();
}

}  // namespace drennvale
