#pragma once
#include <string_view>

namespace content {

// The mixer the audio services play through, with its exposed volume parameters.
inline constexpr std::string_view kMasterMixer = "MasterMixer";
inline constexpr std::string_view kMusicGroup = "Music";
inline constexpr std::string_view kSfxGroup = "Sfx";

// Defines the master mixer and registers "_MixLevels" (the mute switches, and the sound-effect manager
// with its flat source, kept across scene loads) and "_MusicManager". Safe to call more than once.
void RegisterFoundationTemplates();

}  // namespace content
