#include "content/templates/FoundationTemplates.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/sound/SoundFxManager.h"

namespace content {

namespace {

using drennvale::MixLevels;
using drennvale::MusicManager;
using drennvale::SoundFxManager;

void DefineMasterMixer() {
    engine::AudioMixer::Define({std::string(kMasterMixer),
                                {std::string(kMusicGroup), std::string(kSfxGroup)},
                                {{std::string(MixLevels::kMusicParameter), 0, std::string(kMusicGroup)},
                                 {std::string(MixLevels::kSfxParameter), 0, std::string(kSfxGroup)}}});
}

engine::AudioSource* AddFlatSource(engine::GameObject* object, std::string_view group) {
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0;
    if (engine::AudioMixer* mixer = engine::AudioMixer::Find(kMasterMixer))
        source->outputAudioMixerGroup = mixer->FindGroup(group);
    return source;
}

// The mute switches, and the sound-effect manager beside them: both live for the whole session, and the
// manager's 3D sources are its children, so it must sit on an object that never moves.
engine::GameObject* BuildMixLevels() {
    engine::GameObject* root = engine::GameObject::Create(std::string(MixLevels::pathToResources));
    root->AddComponent<MixLevels>()->masterMixer = engine::AudioMixer::Find(kMasterMixer);
    AddFlatSource(root, kSfxGroup);
    auto* sounds = root->AddComponent<SoundFxManager>();
    sounds->maxDistance = 10;
    // Full volume up close, a quick drop over the first fifth, silence at the far end.
    sounds->rollOffCurve =
        engine::AnimationCurve{{0.0f, 1.0f, 0, -2.0f}, {0.2f, 0.6f, -2.0f, -0.75f}, {1.0f, 0.0f, -0.75f, 0}};
    return root;
}

engine::GameObject* BuildMusicManager() {
    engine::GameObject* root = engine::GameObject::Create(std::string(MusicManager::pathToResources));
    AddFlatSource(root, kMusicGroup)->loop = true;
    root->AddComponent<MusicManager>();
    return root;
}

}  // namespace

void RegisterFoundationTemplates() {
    DefineMasterMixer();
    engine::Templates::Register(std::string(MixLevels::pathToResources), BuildMixLevels);
    engine::Templates::Register(std::string(MusicManager::pathToResources), BuildMusicManager);
}

}  // namespace content
