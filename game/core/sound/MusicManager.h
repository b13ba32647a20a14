#pragma once
#include <map>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/core/sound/TrackType.h"

namespace drennvale {

// Plays one music track at a time by kind; follows the player's aim point so the music sits with the
// listener in a stage. Kept across scene loads.
class MusicManager : public AutoSingleton<MusicManager> {
public:
    static constexpr std::string_view pathToResources = "_MusicManager";
    static constexpr bool dontDestroy = true;

    // Volume lost per second of game time while fading out: a full-volume track fades in 10 s.
    static constexpr float kFadeSpeed = 0.1f;

    std::map<TrackType, TrackData> tracks;
    engine::Ref<engine::AudioSource> audioSource;
    TrackType currentTrack = TrackType::None;

    void Awake() override;
    void Update() override;

    // Switches at once; the same track keeps playing, a kind without a track stops the music.
    void Play(TrackType track);
    // Fades the current track out over game time, then plays `track`.
    void FadeoutAndPlay(TrackType track);

    bool fading() const { return m_Fade.running(); }

private:
    engine::Routine FadeOut(TrackType next);

    engine::RoutineHandle m_Fade;
};

}  // namespace drennvale
