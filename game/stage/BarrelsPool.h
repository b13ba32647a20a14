#pragma once
#include <vector>

#include "game/core/pools/PoolBase.h"

namespace drennvale {

// The stage's barrels; remembers the placed ones so that blasts can find them.
class BarrelsPool : public PoolBase<BarrelsPool> {
public:
    BarrelsPool() { activeBarrels.reserve(32); }
    // Placed since the last hide; exploded barrels stay listed.
    std::vector<engine::Ref<PoolItem>> activeBarrels;
};

// The stage's shooting targets, likewise.
class TargetsPool : public PoolBase<TargetsPool> {
public:
    TargetsPool() { activeTargets.reserve(32); }
    std::vector<engine::Ref<PoolItem>> activeTargets;
};

}  // namespace drennvale
