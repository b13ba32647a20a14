#pragma once
// Shared set-up of the foundation services' tests: a resource folder of their own and a test mixer.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/data/Resources.h"

namespace drennvale::test_support {

// A temporary resource root with a manifest; files are written relative to it. Restores the default root.
class TempResources {
public:
    TempResources() {
        std::random_device device;
        m_Root = std::filesystem::temp_directory_path() / ("drenn-fsvc-" + std::to_string(device()));
        std::filesystem::create_directories(m_Root);
        engine::Resources::SetRoot(m_Root);
        engine::Resources::ClearCache();
    }
    ~TempResources() {
        engine::Resources::ResetRoot();
        engine::Resources::ClearCache();
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    void Write(std::string_view relative, std::string_view text) const {
        const auto path = m_Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        engine::Resources::ClearCache();
    }

private:
    std::filesystem::path m_Root;
};

inline constexpr std::string_view kTestMixer = "TestMixer";

inline void DefineTestMixer() {
    engine::AudioMixer::Define(
        {std::string(kTestMixer), {"Music", "Sfx"}, {{"musicVol", 0, "Music"}, {"sfxVol", 0, "Sfx"}}});
}

}  // namespace drennvale::test_support
