#pragma once
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/core/pools/PoolItem.h"

namespace drennvale {

// A growable pool whose items a factory makes: it hands out the first inactive item, making a new one
// only when every item is in use.
class AutoPool {
public:
    // Creates the object, places it and returns its item.
    using GrowAction = std::function<PoolItem*()>;

    AutoPool(GrowAction growCall, int prewarmCount);
    virtual ~AutoPool() = default;

    virtual PoolItem* OnShowPoolItem(const engine::Vector3& position, const engine::Quaternion& rotation);
    void HideAll();
    // Destroys every item's object and empties the pool.
    void Destroy();

    std::vector<engine::Ref<PoolItem>> pool;

private:
    PoolItem* Grow();
    GrowAction m_GetNewItem;
};

}  // namespace drennvale
