#pragma once
#include <map>

#include "game/core/effects/VfxPool.h"
#include "game/core/effects/VfxType.h"
#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The stage's effect pools by kind, gathered once from its own object and descendants when it wakes.
class VfxManager : public AutoSingleton<VfxManager> {
public:
    std::map<VfxType, engine::Ref<VfxPool>> pools;

    void Awake() override;

    // The item shown, or null when no pool serves the kind (nothing is shown or logged).
    PoolItem* OnShowPoolItem(VfxType bType, const engine::Vector3& pos, const engine::Quaternion& rot,
                             engine::Transform* parent = nullptr);
    void HideAll();
};

}  // namespace drennvale
