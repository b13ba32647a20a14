#pragma once
// Shared set-up of the fuzz targets: a quiet log, one engine for the process, a scratch folder, and the
// data model back at its initial values before each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace drennvale::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Drops every log line: bad input is expected to log, and printing it would slow the run down.
void QuietLog();
// The process-wide engine the game's services expect (created on first call).
void EnsureEngine();
// A fresh folder of this process below the temporary folder; removed when the process exits.
const std::filesystem::path& ScratchDir();
// A fixture file's contents ("data/profile_midgame.json"), or empty when it cannot be read.
std::string ReadFixture(std::string_view name);
bool WriteFile(const std::filesystem::path& file, std::string_view text);

// Every process-wide record of the data model back at its initial values, with a freshly loaded
// definition store installed.
void ResetDataModel();
// A freshly loaded definition store installed (the assets come from the resources cache).
void InstallFreshAssets();
// The sample title data, catalog and profile applied on top of ResetDataModel: the state in which the
// derived stats have something to work with.
void LoadSampleAccount();

// Stops the run with a report when a property of the decoder does not hold (a finding, like a crash).
[[noreturn]] void Fail(std::string_view what);

}  // namespace drennvale::fuzz
