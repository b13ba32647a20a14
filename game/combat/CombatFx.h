#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/effects/VfxType.h"
#include "game/core/sound/Sfx.h"

namespace engine {
class Transform;
}

namespace drennvale {

class PoolItem;

// Sound and pooled effects as the combat code uses them: a stage without a sound manager or without the
// effect's pool simply plays or shows nothing.
struct CombatFx {
    static void Play3D(Sfx sfx, const engine::Vector3& position);
    static void PlayFlat(Sfx sfx);
    static PoolItem* ShowVfx(VfxType type, const engine::Vector3& position, const engine::Quaternion& rotation,
                             engine::Transform* parent = nullptr);
};

}  // namespace drennvale
