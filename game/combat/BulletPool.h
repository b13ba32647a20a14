#pragma once
#include "engine/math/Vector3.h"
#include "game/core/pools/PoolBase.h"
#include "game/core/sound/Sfx.h"
#include "game/data/Enums.h"

namespace drennvale {

// The fixed ring pool of one projectile kind; its items are projectile objects placed as its children.
class BulletPool : public PoolBase<BulletPool> {
public:
    BulletType type = BulletType::None;
    Sfx sound = Sfx::None;  // firing sound of the kind; None is silent

    // Collects the items and checks them: an enemy projectile must carry the damage it does.
    void Awake() override;
    // Plays the kind's firing sound at a world position (nothing when silent).
    void PlaySfx(const engine::Vector3& position) const;
};

}  // namespace drennvale
