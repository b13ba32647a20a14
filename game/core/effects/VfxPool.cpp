/*
 * Plays the kind's sound at the given position, then lets the base ring pool place and show the
 * item, so the sound does not depend on an item being available.
 */
#include "game/core/effects/VfxPool.h"

#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

PoolItem* VfxPool::OnShowPoolItem(const engine::Vector3& position, const engine::Quaternion& rotation,
                                  engine::Transform* parent) {
    if (sound != Sfx::None) {
        if (SoundFxManager* sfx = SoundFxManager::Instance())
            sfx->Play3D(sound, position);
        else if (!m_NoManagerReported) {
            // The flag limits this warning to one per pool, however many effects it shows.
            engine::Log::Warning("VfxPool: no SoundFxManager to play ", ToString(sound), " for ", ToString(type));
            m_NoManagerReported = true;
        }
    }
    return PoolBase<VfxPool>::OnShowPoolItem(position, rotation, parent);
}

}  // namespace drennvale
