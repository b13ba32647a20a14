/*
 * Passes the combat code's sound and effect requests on to their managers, so callers need not
 * look those up.
 */
#include "game/combat/CombatFx.h"

#include "game/core/effects/VfxManager.h"
#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

void CombatFx::Play3D(Sfx sfx, const engine::Vector3& position) {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->Play3D(sfx, position);
}

// Takes no position, so it suits sounds that belong to no place, such as the player's death cry.
void CombatFx::PlayFlat(Sfx sfx) {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(sfx);
}

PoolItem* CombatFx::ShowVfx(VfxType type, const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::Transform* parent) {
    return VfxManager::Instance()->OnShowPoolItem(type, position, rotation, parent);
}

}  // namespace drennvale
