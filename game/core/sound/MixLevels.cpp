#include "game/core/sound/MixLevels.h"

#include "engine/data/PlayerPrefs.h"

namespace drennvale {

namespace {
bool StoredFlag(std::string_view key) {
    return engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key) == 1;
}
}  // namespace

bool MixLevels::MusicMuted() const { return StoredFlag(kMusicMutedKey); }
bool MixLevels::SfxMuted() const { return StoredFlag(kSfxMutedKey); }

void MixLevels::SetMusicMuted(bool muted) { Apply(kMusicParameter, kMusicMutedKey, muted); }
void MixLevels::SetSfxMuted(bool muted) { Apply(kSfxParameter, kSfxMutedKey, muted); }

void MixLevels::LoadPrefs() {
    SetMusicMuted(MusicMuted());
    SetSfxMuted(SfxMuted());
}

void MixLevels::Apply(std::string_view parameter, std::string_view key, bool muted) {
    if (masterMixer && !masterMixer->SetFloat(parameter, muted ? kMutedDb : kOpenDb))
        engine::Log::Error("MixLevels: mixer '", masterMixer->name(), "' does not expose '", parameter, "'");
    engine::PlayerPrefs::SetInt(key, muted ? 1 : 0);
    engine::PlayerPrefs::Save();
}

}  // namespace drennvale
