#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/PlayerPrefs.h"

namespace engine {

// For tests: makes a unique temporary folder, opens "prefs.json" in it as the current store, and on
// destruction drops that store unsaved, removes the folder and puts back whatever store was current.
// While it lives the default file is the temporary one too, so a store reopened lazily (after Close or
// SimulateCrash) never touches the player's real preferences.
class ScopedTempPrefs {
public:
    ScopedTempPrefs();
    ~ScopedTempPrefs();
    ScopedTempPrefs(const ScopedTempPrefs&) = delete;
    ScopedTempPrefs& operator=(const ScopedTempPrefs&) = delete;

    const std::filesystem::path& path() const { return m_File; }
    const std::filesystem::path& folder() const { return m_Folder; }
    // Closes (saving) and opens the same file again, like a restart of the application.
    void Restart() const;

private:
    std::filesystem::path m_Folder;
    std::filesystem::path m_File;
    std::unique_ptr<PreferencesStore> m_Previous;
    std::optional<std::string> m_PreviousOverride;
};

}  // namespace engine
