/*
 * Copies the 3D falloff settings of the serving SoundFxManager onto the audio source beside this
 * component, once, at Start. Without a source or a serving manager it logs an error and leaves
 * everything unchanged.
 */
#include "game/core/sound/Sfx3DSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

void Sfx3DSetup::Start() {
    auto* source = GetComponent<engine::AudioSource>();
    const SoundFxManager* manager = SoundFxManager::Instance();
    if (!source || !manager) {
        // When both are missing, only the missing audio source is reported.
        engine::Log::Error("Sfx3DSetup: '", name(), source ? "' found no SoundFxManager" : "' has no audio source");
        return;
    }
    source->rolloffMode = engine::AudioRolloffMode::Custom;
    source->customRolloffCurve = manager->rollOffCurve;
    source->maxDistance = manager->maxDistance;
}

}  // namespace drennvale
