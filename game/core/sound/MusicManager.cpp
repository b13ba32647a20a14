/*
 * Plays one track at a time from a table loaded on waking, either at once or after fading the
 * current one out. `currentTrack` turns a repeated request into a no-op, and `m_Fade` holds the
 * pending fade so that a newer request can cancel it.
 */
#include "game/core/sound/MusicManager.h"

#include "engine/data/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayer.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/SoundFxManager.h"

namespace drennvale {

void MusicManager::Awake() {
    audioSource = SoundFxManager::RequireAudioSource(this, "MusicManager");
    tracks.clear();
    // When two assets share a type, the one loaded later replaces the earlier.
    for (auto& asset : engine::Resources::LoadAllAs<TrackData>("MusicTracks"))
        tracks.insert_or_assign(asset.value.type, std::move(asset.value));
    MixLevels::Instance()->LoadPrefs();
}

void MusicManager::Update() {
    CPlayer* player = CPlayer::Instance();
    ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance();
    if (!player || !cam || !player->target) return;
    transform()->SetPositionAndRotation(player->target->position(), cam->transform()->rotation());
}

void MusicManager::Play(TrackType track) {
    if (track == currentTrack) return;
    StopRoutine(m_Fade);
    currentTrack = track;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    auto it = tracks.find(track);
    // A track without data means silence; `currentTrack` is already set, so asking for it again
    // does nothing.
    if (it == tracks.end()) {
        source->Stop();
        return;
    }
    const TrackData& data = it->second;
    source->clip =
        data.clip.empty() ? engine::AudioClip{} : engine::Resources::Clip(data.clip).value_or(engine::AudioClip{});
    source->loop = data.loop;
    // This also restores the volume after a fade has brought it down.
    source->volume = data.volume;
    source->SetTime(0);
    source->Play();
}

void MusicManager::FadeoutAndPlay(TrackType track) {
    if (track == currentTrack) return;
    StopRoutine(m_Fade);
    m_Fade = StartRoutine(FadeOut(track));
}

engine::Routine MusicManager::FadeOut(TrackType next) {
    float volume = audioSource ? audioSource->volume : 0.0f;
    while (volume > 0) {
        if (audioSource) audioSource->volume = volume;
        // The drop per second is constant, so a louder track takes longer to fade. With no source
        // the volume starts at 0 and the loop is skipped.
        volume -= kFadeSpeed * engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    Play(next);
}

}  // namespace drennvale
