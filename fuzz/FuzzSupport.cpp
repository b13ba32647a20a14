/*
 * Prepares the process-wide state that the fuzz targets run on and gives them small file helpers.
 * ResetDataModel() empties the records and installs definitions; LoadSampleAccount() then fills
 * title data, profile and catalog from fixtures, so it has to come after the reset. The
 * preferences file lives in ScratchDir(), which is created on first use.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/world/Engine.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "platform/backend/BackendService.h"

namespace drennvale::fuzz {
namespace fs = std::filesystem;

void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void EnsureEngine() {
    // Never deleted, so its destructor does not run at exit among those of other statics.
    static engine::Engine* engine = new engine::Engine();  // lives as long as the process
    (void)engine;
}

const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        // Memory-backed when there is such a folder: the preferences target writes durably on every input.
        std::error_code shm;
        // The overload with an error code reports a failed lookup as false instead of throwing,
        // and the temporary folder is used.
        const fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps parallel runs apart; a folder left by an earlier process with the
        // same id is cleared first.
        fs::path path = base / ("drenn-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchDir(), ignored);
        });
        return path;
    }();
    return dir;
}

std::string ReadFixture(std::string_view name) {
    std::ifstream in(fs::path(DRENN_FIXTURES_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

void ResetDataModel() {
    static bool prefsOpen = false;
    // The file is opened on the first reset only; later resets just delete its entries.
    if (!prefsOpen) {
        engine::PlayerPrefs::Open(ScratchDir() / "prefs.json");
        prefsOpen = true;
    }
    engine::PlayerPrefs::DeleteAll();
    TitleData::Reset();
    Catalog::Reset();
    PlayerProfile::Reset();
    MyProfile::Reset();
    ConnectionStatus::Reset();
    AssetStore::Reset();
    platform::BackendService::Install(nullptr);
    InstallFreshAssets();
}

void InstallFreshAssets() {
    auto assets = std::make_shared<AssetManager>();
    // Loaded before it is installed, so the store is not handed an unfilled manager.
    assets->Load();
    AssetStore::Install(std::move(assets));
}

void LoadSampleAccount() {
    engine::OrderedJson title;
    if (engine::ParseJson(ReadFixture("data/titledata.json"), title)) {
        TitleData::TitleMap map;
        // Only string values fit the map; get<std::string>() would throw on another type.
        for (auto it = title.begin(); it != title.end(); ++it)
            if (it.value().is_string()) map[it.key()] = it.value().get<std::string>();
        TitleData::SetTitleData(map);
    }
    Json::PlayerProfile profile;
    if (engine::decode_text(ReadFixture("data/profile_midgame.json"), profile)) {
        PlayerProfile::SetData(profile);
        MyProfile::SetBackendTimestamp(profile.time);
    }
    platform::GetCatalogItemsResult catalog;
    if (engine::decode_text(ReadFixture("data/catalog.json"), catalog) && Catalog::Apply(catalog))
        Catalog::loaded = true;
}

void Fail(std::string_view what) {
    // A string view need not end in a null byte, so its length is passed along through %.*s.
    std::fprintf(stderr, "fuzz: property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    // libFuzzer treats the abort signal as a crash and keeps the input that led to it.
    std::abort();
}

}  // namespace drennvale::fuzz
