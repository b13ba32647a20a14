/*
 * Keeps the mute switches in the preferences rather than in fields. The setters change mixer and
 * preferences together, while LoadPrefs brings the mixer in line with what was stored.
 */
#include "game/core/sound/MixLevels.h"

#include "engine/data/PlayerPrefs.h"

namespace drennvale {

namespace {
bool StoredFlag(std::string_view key) {
    // A missing key counts as not muted.
    return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key) == 1;
}
}  // namespace

bool MixLevels::MusicMuted() const { return StoredFlag(kMusicMutedKey); }
bool MixLevels::SfxMuted() const { return StoredFlag(kSfxMutedKey); }

void MixLevels::SetMusicMuted(bool muted) {
    Apply(kMusicParameter, muted);
    Store(kMusicMutedKey, muted);
}

void MixLevels::SetSfxMuted(bool muted) {
    Apply(kSfxParameter, muted);
    Store(kSfxMutedKey, muted);
}

void MixLevels::LoadPrefs() {
    Apply(kMusicParameter, MusicMuted());
    Apply(kSfxParameter, SfxMuted());
}

void MixLevels::Apply(std::string_view parameter, bool muted) {
    // The muted level of -80 dB is an amplitude factor of 0.0001, and 0 dB leaves the signal
    // unchanged. Without a mixer nothing is logged.
    if (masterMixer && !masterMixer->SetFloat(parameter, muted ? kMutedDb : kOpenDb))
        engine::Log::Error("MixLevels: mixer '", masterMixer->name(), "' does not expose '", parameter, "'");
}

void MixLevels::Store(std::string_view key, bool muted) {
    engine::PlayerPrefs::SetInt(key, muted ? 1 : 0);
    engine::PlayerPrefs::RequestSave();
}

}  // namespace drennvale
