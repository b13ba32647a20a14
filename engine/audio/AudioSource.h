#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays clips. Headless nothing is heard, but playback runs on the real clock: a clip plays for
// length ÷ |pitch| seconds of real time (also while the game's time scale is 0), unless it loops.
// Every Play and PlayOneShot is recorded in the AudioLog while something records it.
//
// `isPlaying` covers the main clip and the one-shots still sounding; it is false while paused.
// Disabling the source (or deactivating its object) stops it; enabling it with `playOnAwake` plays.
class AudioSource : public Behaviour {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float volume = 1;        // 0..1
    float spatialBlend = 0;  // 0 flat (2D) .. 1 fully positioned (3D)
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Gain by distance ÷ maxDistance (0..1), used with AudioRolloffMode::Custom.
    AnimationCurve customRolloffCurve;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    float pitch() const { return m_Pitch; }
    // Clamped to [-3, 3]; the sounds already playing continue at the new rate.
    void SetPitch(float pitch);

    // Playback position of the main clip in seconds (wrapped when looping).
    float time() const;
    // Seeks the main clip (or sets where the next Play starts).
    void SetTime(float seconds);

    // Starts the main clip from the beginning (or the time set before).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` over whatever plays, at the source's pitch, volume × volumeScale.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    // A temporary object "One shot audio" at `position`, fully 3D, destroyed when the clip ends.
    static AudioSource* PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1);

    bool isPlaying() const;
    bool isPaused() const { return m_Paused; }
    // One-shots still sounding.
    int oneShotsPlaying() const;

    // What the listener would hear: volume, mute, the mixer group's gain and the distance roll-off
    // (blended by spatialBlend) from the active listener.
    float effectiveVolume() const;
    // Gain of the distance roll-off alone at `distance`.
    float RolloffGain(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // What a sound playing needs of its clip: its length (the source's clip may change meanwhile).
    struct Voice {
        float length = 0;
        double startClock = 0;  // m_Clock when it started
        float startOffset = 0;
        bool looping = false;
    };

    double Clock() const;  // playback seconds (pitch-weighted real time) since the source was made
    void SyncClock();
    float Position(const Voice& voice) const;
    bool Sounding(const Voice& voice) const;
    bool CanPlay(const AudioClip& clip, const char* what) const;
    void Record(const AudioClip& clip, float volumeScale, bool oneShot);

    float m_Pitch = 1;
    float m_PendingTime = 0;
    bool m_Paused = false;
    bool m_MainActive = false;
    Voice m_Main;
    std::vector<Voice> m_OneShots;
    double m_Clock = 0;
    double m_ClockSyncReal = -1;  // real time at the last sync; -1 before the first
};

}  // namespace engine
