#pragma once
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The two mute switches (music, sound effects): stored in the preferences, applied to the mixer's exposed
// volume parameters. Kept across scene loads.
class MixLevels : public AutoSingleton<MixLevels> {
public:
    static constexpr std::string_view pathToResources = "_MixLevels";
    static constexpr bool dontDestroy = true;

    static constexpr std::string_view kMusicParameter = "musicVol";
    static constexpr std::string_view kSfxParameter = "sfxVol";
    static constexpr std::string_view kMusicMutedKey = "musicMuted";
    static constexpr std::string_view kSfxMutedKey = "sfxMuted";
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kOpenDb = 0.0f;

    // Set on the template; the engine owns it. Without one the switches are still stored.
    engine::AudioMixer* masterMixer = nullptr;

    // True only when the key exists and holds 1.
    bool MusicMuted() const;
    bool SfxMuted() const;
    // Applies to the mixer (when assigned), then stores the switch; the preferences are written at the next
    // safe point.
    void SetMusicMuted(bool muted);
    void SetSfxMuted(bool muted);

    // Applies the stored switches to the mixer; reading them writes nothing.
    void LoadPrefs();

private:
    void Apply(std::string_view parameter, bool muted);
    void Store(std::string_view key, bool muted);
};

}  // namespace drennvale
