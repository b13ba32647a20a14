#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"
#include "game/core/sound/Sfx.h"
#include "game/core/sound/SoundData.h"

namespace drennvale {

// Plays sound effects by id: flat on the manager's own source, or at a world position on a pooled 3D
// source. The first manager to wake serves; a later one (arriving with another scene) removes itself.
class SoundFxManager : public engine::Kestrane {
public:
    // Pooled 3D sources grow on demand up to this many; past it the oldest one is taken over.
    static constexpr int kMaxSources = 32;
    static constexpr int kInitialSources = 10;

    // One pooled 3D source, on its own child object "3DAudioSource".
    struct SourceHandler {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::AudioSource> source;
        bool enabled = false;       // in use: from Play3D until its source is seen silent
        std::uint64_t started = 0;  // play order, to find the oldest when all are taken
    };

    // A sound asset with its clips resolved against the manifest once, so playing allocates nothing.
    struct LoadedSound {
        SoundData data;
        engine::AudioClip clip;
        std::vector<engine::AudioClip> randomClip;
    };

    // Volume by distance ÷ maxDistance for the 3D sources (set on the component).
    engine::AnimationCurve rollOffCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    float maxDistance = 10;

    engine::Ref<engine::AudioSource> audioSource;
    std::map<Sfx, LoadedSound> sounds;
    std::vector<SourceHandler> audioSources;

    // The serving manager, or null when none has woken (or it was destroyed).
    static SoundFxManager* Instance() { return s_Instance.get(); }

    void Awake() override;
    void Update() override;

    void PlaySfx(Sfx sfx);
    void Play3D(Sfx sfx, const engine::Vector3& position);

    // The audio source on `owner`'s object; a missing one is logged (a content fault) and added, silent.
    static engine::AudioSource* RequireAudioSource(engine::Component* owner, std::string_view ownerClass);

private:
    const LoadedSound* Find(Sfx sfx) const;
    static const engine::AudioClip& PickClip(const LoadedSound& sound);
    static float DrawPitch(const SoundData& data);
    SourceHandler MakeHandler();
    SourceHandler& TakeHandler();

    std::uint64_t m_PlayCount = 0;
    bool m_CapReported = false;
    static inline engine::Ref<SoundFxManager> s_Instance;
};

}  // namespace drennvale
