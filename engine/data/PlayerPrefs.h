#pragma once
// The player's key-value preferences: ints, floats and strings that last from one start to the next.
//
// File format (JSON, keys sorted): {"<key>": {"t": "int"|"float"|"string", "v": <value>}, ...}.
// Non-finite floats are written as the strings "nan", "inf" and "-inf".
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One preferences file held in memory. Writes stay in memory until `Save`, which writes a temporary file
// beside the real one and renames it over, so a crash never leaves a torn file.
class PreferencesStore {
public:
    // Loads `file`; a missing file is an empty store. A corrupt file is logged, moved aside to
    // "<file>.corrupt" (or "<file>.corrupt.N" when taken) and replaced by an empty store.
    explicit PreferencesStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // A missing key, or one that holds another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Returns false (logged) when the file could not be written; the values stay in memory.
    bool Save();
    // A save asked for, left to the next safe point; a successful Save answers it.
    void RequestSave() { m_SaveRequested = true; }
    bool saveRequested() const { return m_SaveRequested; }

    const std::filesystem::path& path() const { return m_Path; }
    std::size_t size() const { return m_Values.size(); }

private:
    bool m_Unreadable = false;  // the file exists but could not be read: it is kept as it is
    bool m_SaveRequested = false;
    using Value = std::variant<int, float, std::string>;
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Load();

    std::filesystem::path m_Path;
    std::map<std::string, Value, std::less<>> m_Values;
};

// The game's view of the current preferences store. Without an explicit `Open`, the first access opens
// the default file.
class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    // Writing the file inside a frame stalls it: game code asks for a save, and the engine writes once at
    // the next safe point (the application pausing or quitting, a scene change) however often it was asked.
    static void RequestSave();
    static bool saveRequested();
    // The safe point: saves when a save was asked for. True when nothing was asked or the save succeeded.
    static bool SaveIfRequested();

    // Saves the current store (if any) and opens `file`.
    static void Open(std::filesystem::path file);
    // Saves and closes the current store: what the application does when it quits.
    static void Close();
    // Drops the current store without saving, as a crash would.
    static void SimulateCrash();
    static bool IsOpen();
    // The current store's file, or the default file when none is open.
    static std::filesystem::path Path();
    // $DRENN_PREFS_FILE, else ($XDG_DATA_HOME or ~/.local/share)/drennvale/prefs.json.
    static std::filesystem::path DefaultPath();

private:
    friend class ScopedTempPrefs;
    static PreferencesStore& Current();
    static std::unique_ptr<PreferencesStore>& Slot();
};

}  // namespace engine
