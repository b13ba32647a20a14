/*
 * Loads the sound assets into a map by id at Awake, resolving their clips up front, and then plays
 * them on request. Flat sounds share one source, while positioned sounds each borrow a pooled
 * source. Play3D marks a pooled source as used and Update releases it once it is silent, so the
 * pool depends on both. When all the sources are busy at the size limit, TakeHandler interrupts or
 * reuses one instead of growing further.
 */
#include "game/core/sound/SoundFxManager.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "engine/world/GameObject.h"

namespace drennvale {

namespace {
// An empty name is a sound without a clip (silent by design); an unknown one is logged by Resources.
engine::AudioClip Resolve(const ClipRef& name) {
    if (name.empty()) return {};
    return engine::Resources::Clip(name).value_or(engine::AudioClip{});
}
}  // namespace

void SoundFxManager::Awake() {
    if (SoundFxManager* serving = s_Instance.get(); serving && serving != this) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    // From here on this instance serves; the reference is set only after the duplicate check
    // above.
    s_Instance = this;
    // The flat source must exist before the pool is built, because MakeHandler copies its mixer
    // group.
    audioSource = RequireAudioSource(this, "SoundFxManager");
    sounds.clear();
    for (auto& asset : engine::Resources::LoadAllAs<SoundData>("Sfx")) {
        LoadedSound loaded{std::move(asset.value), {}, {}};
        loaded.clip = Resolve(loaded.data.clip);
        for (const auto& name : loaded.data.randomClip) loaded.randomClip.push_back(Resolve(name));
        // Two assets with the same type leave one entry: the one loaded later replaces the
        // earlier.
        sounds.insert_or_assign(loaded.data.type, std::move(loaded));
    }
    audioSources.clear();
    // Room for the full limit is reserved now, so growing from 10 to 32 handlers never moves those
    // already in the vector.
    audioSources.reserve(kMaxSources);
    for (int i = 0; i < kInitialSources; ++i) audioSources.push_back(MakeHandler());
}

void SoundFxManager::Update() {
    for (auto& handler : audioSources) {
        engine::AudioSource* source = handler.source.get();
        // A handler whose source was destroyed is released too; TakeHandler then builds a
        // replacement.
        if (handler.enabled && (!source || !source->isPlaying())) {
            handler.enabled = false;
            if (source) source->SetEnabled(false);
        }
    }
}

void SoundFxManager::PlaySfx(Sfx sfx) {
    const LoadedSound* sound = Find(sfx);
    if (!sound) return;
    const engine::AudioClip& clip = PickClip(*sound);
    if (clip.empty() || !audioSource) return;
    audioSource->PlayOneShot(clip, sound->data.volume);
    // The pitch belongs to the shared source: it reaches every flat sound still playing.
    audioSource->SetPitch(DrawPitch(sound->data));
}

void SoundFxManager::Play3D(Sfx sfx, const engine::Vector3& position) {
    const LoadedSound* sound = Find(sfx);
    if (!sound) return;
    const float pitch = DrawPitch(sound->data);
    const engine::AudioClip& clip = PickClip(*sound);
    // An empty clip returns before TakeHandler, so a silent sound never cuts off one that is
    // playing.
    if (clip.empty()) return;
    SourceHandler& handler = TakeHandler();
    engine::AudioSource* source = handler.source.get();
    if (!source) return;
    handler.transform->SetPosition(position);
    source->SetPitch(pitch);
    source->volume = sound->data.volume;
    source->clip = clip;
    handler.enabled = true;
    // The counter only rises, so a smaller number means an earlier play.
    handler.started = ++m_PlayCount;
    source->SetEnabled(true);
    source->Play();
}

engine::AudioSource* SoundFxManager::RequireAudioSource(engine::Component* owner, std::string_view ownerClass) {
    if (auto* source = owner->GetComponent<engine::AudioSource>()) return source;
    engine::Log::Error(ownerClass, ": '", owner->name(), "' has no audio source; adding one");
    auto* source = owner->gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

const SoundFxManager::LoadedSound* SoundFxManager::Find(Sfx sfx) const {
    auto it = sounds.find(sfx);
    if (it != sounds.end()) return &it->second;
    engine::Log::Error("please add sfx ", ToString(sfx));
    return nullptr;
}

// Random clips take precedence over the single clip. If the one picked did not resolve, the play
// is silent; there is no fallback to the single clip.
const engine::AudioClip& SoundFxManager::PickClip(const LoadedSound& sound) {
    if (sound.randomClip.empty()) return sound.clip;
    return sound.randomClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sound.randomClip.size())))];
}

float SoundFxManager::DrawPitch(const SoundData& data) {
    // With randomPitch at 0.1 the pitch lies between 0.9 and 1.1; at 0 it stays 1.
    return engine::Random::Range(1 - data.randomPitch, 1 + data.randomPitch);
}

SoundFxManager::SourceHandler SoundFxManager::MakeHandler() {
    engine::GameObject* object = engine::GameObject::Create("3DAudioSource", transform());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->outputAudioMixerGroup = audioSource ? audioSource->outputAudioMixerGroup : nullptr;
    source->spatialBlend = 1;
    source->maxDistance = maxDistance;
    source->rolloffMode = engine::AudioRolloffMode::Custom;
    source->customRolloffCurve = rollOffCurve;
    source->SetEnabled(false);
    return SourceHandler{object->transform(), source, false, 0};
}

// Tries a free handler first, then a new one, then a takeover. The caller must set the handler's
// enabled flag and start number itself.
SoundFxManager::SourceHandler& SoundFxManager::TakeHandler() {
    for (auto& handler : audioSources) {
        if (!handler.source) handler = MakeHandler();  // its object was destroyed from outside
        if (!handler.enabled) return handler;
    }
    if (static_cast<int>(audioSources.size()) < kMaxSources) return audioSources.emplace_back(MakeHandler());

    if (!m_CapReported) {
        engine::Log::Warning("SoundFxManager: all ", kMaxSources,
                             " 3D audio sources are in use; reusing the oldest from now on");
        m_CapReported = true;
    }
    // Prefer the oldest one that has already gone silent (not yet freed this frame), else the oldest.
    SourceHandler* oldestSilent = nullptr;
    // With start numbers 5, 7 and 9 and only 7 silent, 7 is taken; if all three still play, 5 is
    // cut off. The sources can be used unchecked here because the first loop replaced any missing
    // ones.
    SourceHandler* oldest = nullptr;
    for (auto& handler : audioSources) {
        if (!oldest || handler.started < oldest->started) oldest = &handler;
        if (!handler.source->isPlaying() && (!oldestSilent || handler.started < oldestSilent->started))
            oldestSilent = &handler;
    }
    SourceHandler& taken = oldestSilent ? *oldestSilent : *oldest;
    taken.source->Stop();
    return taken;
}

}  // namespace drennvale
