/*
 * Models playback as arithmetic on a clock: each source has one that advances with real time
 * multiplied by the absolute pitch, and a voice's position is derived from it on request instead
 * of being stepped per frame. Play uses a single main voice, and one-shots sit in a list beside
 * it; they share the clock, so pause and pitch affect them together. Changing pitch, pausing or
 * starting a voice first calls SyncClock, which banks the time run so far. Loudness is worked out
 * separately from volume, mixer and distance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
double Now() { return Engine::TryCurrent() ? Time::realtimeSinceStartupAsDouble() : 0.0; }
}  // namespace

// A negative sync time means the clock has never been started. With 2 s banked at real time 10 and
// pitch 1.5, the clock at real time 13 reads 2 + 3 * 1.5 = 6.5.
double AudioSource::Clock() const {
    if (m_Paused || m_ClockSyncReal < 0) return m_Clock;
    return m_Clock + (Now() - m_ClockSyncReal) * std::fabs(m_Pitch);
}

void AudioSource::SyncClock() {
    m_Clock = Clock();
    m_ClockSyncReal = Now();
}

float AudioSource::Position(const Voice& voice) const {
    // The subtraction is done in double and only the small difference becomes a float, so
    // precision holds on a long-running clock.
    return voice.startOffset + static_cast<float>(Clock() - voice.startClock);
}

bool AudioSource::Sounding(const Voice& voice) const {
    // A looping voice sounds until stopped, unless its length is zero; any other ends on reaching
    // its length.
    return voice.looping ? voice.length > 0 : Position(voice) < voice.length;
}

void AudioSource::SetPitch(float pitch) {
    // Banks the time run at the old pitch. Two seconds at pitch 1 and then three at pitch 2 make
    // 8, not 10.
    SyncClock();
    m_Pitch = Mathf::Clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::time() const {
    if (!m_MainActive) return m_PendingTime;
    const float length = m_Main.length;
    const float position = Position(m_Main);
    // Also keeps fmod from dividing by zero. For a 4 s clip at position 9, a looping voice reports
    // 1 and a finished one 4.
    if (length <= 0) return 0;
    return m_Main.looping ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    if (!m_MainActive) {
        // Kept for the next Play, which starts there and then clears it.
        m_PendingTime = seconds;
        return;
    }
    SyncClock();
    m_Main.startClock = m_Clock;
    m_Main.startOffset = seconds;
}

bool AudioSource::CanPlay(const AudioClip& what, const char* action) const {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not ", action, " a disabled audio source (\"", name(), "\")");
        return false;
    }
    if (what.empty()) {
        Log::Warning("Audio source \"", name(), "\" has no clip to ", action);
        return false;
    }
    return true;
}

void AudioSource::Record(const AudioClip& what, float volumeScale, bool oneShot) {
    if (!AudioLog::recording()) return;
    AudioEvent e;
    e.clip = what.name;
    e.source = name();
    e.position = transform()->position();
    // The raw product is logged: clamping, mixer gain and distance are left out, and mute is
    // recorded as its own flag.
    e.volume = volume * volumeScale;
    e.pitch = m_Pitch;
    e.spatialBlend = spatialBlend;
    e.oneShot = oneShot;
    e.loop = !oneShot && loop;
    e.mute = mute;
    e.mixerGroup = outputAudioMixerGroup ? outputAudioMixerGroup->name : std::string();
    e.frame = Time::frameCount();
    e.realTime = Now();
    AudioLog::Record(std::move(e));
}

void AudioSource::Play() {
    if (!CanPlay(clip, "play")) return;
    // Must come before the pause flag is cleared: while paused the clock stands still, and syncing
    // moves its reference to now, so the paused span is not counted.
    SyncClock();
    m_Paused = false;
    m_MainActive = true;
    // The voice copies length and loop, so changing clip or loop later affects the next Play, not
    // this one.
    m_Main = Voice{clip.length, m_Clock, m_PendingTime, loop};
    m_PendingTime = 0;
    Record(clip, 1, false);
}

void AudioSource::Stop() {
    SyncClock();
    m_MainActive = false;
    m_Paused = false;
    m_PendingTime = 0;
    m_OneShots.clear();
}

void AudioSource::Pause() {
    if (m_Paused) return;
    SyncClock();
    m_Paused = true;
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    m_ClockSyncReal = Now();  // the clock did not run while paused
    m_Paused = false;
}

void AudioSource::PlayOneShot(const AudioClip& what, float volumeScale) {
    if (!CanPlay(what, "play a one-shot on")) return;
    SyncClock();
    // Finished one-shots are dropped only here and in Stop, which keeps the list from growing with
    // each sound.
    std::erase_if(m_OneShots, [&](const Voice& v) { return !Sounding(v); });
    m_OneShots.push_back(Voice{what.length, m_Clock, 0, false});
    Record(what, volumeScale, true);
}

// Position, blend and volume are set before Play because Play logs them at once. The lifetime is
// converted to game time: a 3 s clip at time scale 0.5 gets 1.5 game seconds, which last 3 real
// ones.
AudioSource* AudioSource::PlayClipAtPoint(const AudioClip& what, const Vector3& position, float volume) {
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = what;
    source->spatialBlend = 1;
    source->volume = volume;
    source->Play();
    // The object's end is on game time: stretch it like the usual engine so it outlives the clip.
    Object::Destroy(go, what.length * std::max(Time::timeScale(), 0.01f));
    return source;
}

bool AudioSource::isPlaying() const {
    if (m_Paused) return false;
    if (m_MainActive && Sounding(m_Main)) return true;
    return oneShotsPlaying() > 0;
}

int AudioSource::oneShotsPlaying() const {
    if (m_Paused) return 0;
    return static_cast<int>(std::ranges::count_if(m_OneShots, [&](const Voice& v) { return Sounding(v); }));
}

float AudioSource::RolloffGain(float distance) const {
    // The lower bounds keep both divisors above zero and the maximum no smaller than the minimum,
    // whatever the fields hold.
    const float minD = std::max(minDistance, 0.0001f);
    const float maxD = std::max(maxDistance, minD);
    const float d = Mathf::Clamp(distance, 0.0f, maxD);
    switch (rolloffMode) {
        // Distance is already capped, so the gain levels off instead of reaching zero: with
        // minimum 1 and maximum 500 it stays at 0.002 beyond 500.
        case AudioRolloffMode::Logarithmic: return d <= minD ? 1.0f : minD / d;
        case AudioRolloffMode::Linear:
            // With minimum 2 and maximum 10, distance 6 gives 0.5. Equal limits turn the ramp into
            // a step, avoiding a division by zero.
            return maxD > minD ? 1.0f - Mathf::Clamp01((d - minD) / (maxD - minD)) : (d < maxD ? 1.0f : 0.0f);
        case AudioRolloffMode::Custom: return Mathf::Clamp01(customRolloffCurve.Evaluate(d / maxD));
    }
    return 1;
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    float gain = Mathf::Clamp01(volume);
    if (outputAudioMixerGroup && outputAudioMixerGroup->audioMixer)
        gain *= outputAudioMixerGroup->audioMixer->GroupGain(outputAudioMixerGroup);
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0) {
        const AudioListener* listener = AudioListener::active();
        const float distanceGain =
            listener ? RolloffGain(Vector3::Distance(listener->position(), transform()->position())) : 1.0f;
        // Mixes the flat and the distance-scaled share: blend 0.5 with distance gain 0.2 gives 0.5
        // + 0.1 = 0.6. Without a listener the distance gain is 1, so blend has no effect.
        gain *= (1 - blend) + blend * distanceGain;
    }
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

// Disabling discards voices and any pending start time, so enabling again does not resume them.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
