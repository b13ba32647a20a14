/*
 * Redirects preferences to a temporary file by swapping two pieces of global state, the
 * PlayerPrefs slot and the DRENN_PREFS_FILE variable. The constructor saves both and the
 * destructor puts them back, so nested instances must end in reverse order.
 */
#include "engine/data/ScopedTempPrefs.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

ScopedTempPrefs::ScopedTempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drenn-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary preferences folder");
    m_Folder = pattern;
    m_File = m_Folder / "prefs.json";
    if (const char* value = std::getenv("DRENN_PREFS_FILE")) m_PreviousOverride = value;
    ::setenv("DRENN_PREFS_FILE", m_File.c_str(), 1);
    m_Previous = std::move(PlayerPrefs::Slot());
    PlayerPrefs::Slot() = std::make_unique<PreferencesStore>(m_File);
}

ScopedTempPrefs::~ScopedTempPrefs() {
    // Destroys the temporary store before its folder is removed.
    PlayerPrefs::Slot() = std::move(m_Previous);
    if (m_PreviousOverride)
        ::setenv("DRENN_PREFS_FILE", m_PreviousOverride->c_str(), 1);
    else
        ::unsetenv("DRENN_PREFS_FILE");
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
}

void ScopedTempPrefs::Restart() const { PlayerPrefs::Open(m_File); }

}  // namespace engine
