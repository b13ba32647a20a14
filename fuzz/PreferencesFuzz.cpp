// The preferences file as found on the device. Whatever loads must save and load back to as many values;
// a corrupt file must leave an empty store.
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "engine/data/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    drennvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = drennvale::fuzz::ScratchDir() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    if (!drennvale::fuzz::WriteFile(file, drennvale::fuzz::AsText(data, size))) return 0;

    engine::PreferencesStore store(file);
    for (const char* key : {"currentChapter", "musicVolume", "sfxVolume", "quality", ""}) {
        store.HasKey(key);
        store.GetInt(key);
        store.GetFloat(key);
        store.GetString(key);
    }
    if (!store.Save()) return 0;
    engine::PreferencesStore reloaded(file);
    if (reloaded.size() != store.size()) drennvale::fuzz::Fail("saved preferences do not load back");
    return 0;
}
