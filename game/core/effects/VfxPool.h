#pragma once
#include "game/core/effects/VfxType.h"
#include "game/core/pools/PoolBase.h"
#include "game/core/sound/Sfx.h"

namespace drennvale {

// The ring pool of one effect kind; it also plays the kind's sound where the effect shows.
class VfxPool : public PoolBase<VfxPool> {
public:
    VfxType type = VfxType::BulletCase;
    // None: silent.
    Sfx sound = Sfx::None;

    PoolItem* OnShowPoolItem(const engine::Vector3& position, const engine::Quaternion& rotation,
                             engine::Transform* parent = nullptr) override;

private:
    bool m_NoManagerReported = false;
};

}  // namespace drennvale
