/*
 * Keeps typed key-value pairs in memory, reads them whole from a JSON file when a store is
 * constructed and writes them whole on Save. Loading fills a separate map that is taken over once
 * every entry has decoded, so a damaged file contributes nothing. The static functions work on one
 * process-wide store held in Slot(), which Current() creates on first access and Open and Close
 * replace or end. Setters and deletions change memory alone, so their effect reaches disk through
 * Save, SaveIfRequested or Close.
 */
#include "engine/data/PlayerPrefs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/TextFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// JSON has no literal for non-finite numbers, and the library would write them as null, which
// FloatFromJson refuses, making the whole file malformed on the next load. The three spellings
// here must match the ones read there.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return json_detail::ShortestDouble(value);
}

// The match on strings is exact, so "NaN" or "1.5" in quotes returns false, and Load then treats
// the whole file as corrupt.
bool FloatFromJson(const Json& v, float& out) {
    if (v.is_number()) return static_cast<bool>(decode(v, out));  // beyond a float's range: malformed
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// Writes and flushes to disk, so the rename that follows publishes complete contents.
bool WriteDurably(const fs::path& file, const std::string& text, std::string& error) {
    // Opening with "wb" empties a temporary file left by an interrupted save, so old bytes cannot
    // trail the new text.
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // The order matters: fwrite may leave bytes in the stdio buffer, fflush hands them to the
    // system, and fsync forces them to disk. An fsync before the flush would miss the buffered
    // bytes.
    bool ok =
        std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    // errno is read before fclose, which may overwrite it.
    if (!ok) error = std::error_code(errno, std::generic_category()).message();
    // fclose stands first in the condition so the handle is released after a failed write too;
    // testing ok second keeps the earlier error message.
    if (std::fclose(f) != 0 && ok) {
        error = std::error_code(errno, std::generic_category()).message();
        ok = false;
    }
    return ok;
}

// Tries "prefs.json.corrupt", then "prefs.json.corrupt.1", ".2" and so on, because a rename onto
// an existing name would replace a copy set aside earlier.
fs::path FreeAsidePath(const fs::path& file) {
    fs::path aside = file.string() + ".corrupt";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = file.string() + ".corrupt." + std::to_string(n);
    return aside;
}

}  // namespace

PreferencesStore::PreferencesStore(fs::path file) : m_Path(std::move(file)) { Load(); }

// A missing, unreadable or corrupt file leaves m_Values empty, but only the unreadable case sets
// the flag that makes Save refuse.
void PreferencesStore::Load() {
    std::error_code ec;
    if (!fs::exists(m_Path, ec)) return;
    std::string text;
    if (!ReadTextFile(m_Path, text)) {
        // The file may be fine and only unreadable now: never write over it.
        m_Unreadable = true;
        Log::Error("Could not read preferences file \"", m_Path.string(),
                   "\"; starting with empty preferences that will not be saved over it");
        return;
    }
    std::string problem;
    Json json;
    // Entries collect here first, so a bad one late in the file does not leave the store half
    // filled.
    std::map<std::string, Value, std::less<>> values;
    // The parser's own message is not kept: it quotes the text read, which may be a secret.
    if (!ParseJson(text, json)) {
        problem = "not valid JSON";
    } else if (!json.is_object()) {
        problem = "not a JSON object";
    } else {
        for (auto it = json.begin(); it != json.end() && problem.empty(); ++it) {
            const Json& entry = it.value();
            // contains comes first because operator[] on a const object has undefined behaviour
            // for an absent key. An entry {"t": "int"} without "v" leaves value null and ends as a
            // malformed entry.
            const Json* type = entry.is_object() && entry.contains("t") ? &entry["t"] : nullptr;
            const Json* value = entry.is_object() && entry.contains("v") ? &entry["v"] : nullptr;
            int i = 0;
            float f = 0;
            std::string str;
            if (!type || !value || !type->is_string())
                problem = "malformed entry";
            else if (*type == "int" && decode(*value, i))
                values.emplace(it.key(), i);
            else if (*type == "float" && FloatFromJson(*value, f))
                values.emplace(it.key(), f);
            else if (*type == "string" && decode(*value, str))
                values.emplace(it.key(), std::move(str));
            else
                problem = "malformed entry";
            // Only the key is named: values may be secrets.
            if (!problem.empty()) problem += " \"" + it.key() + "\"";
        }
    }
    if (problem.empty()) {
        m_Values = std::move(values);
        return;
    }
    // Moving the file frees its name, so after a successful rename the next Save writes a new file
    // and the damaged contents survive for inspection.
    fs::path aside = FreeAsidePath(m_Path);
    fs::rename(m_Path, aside, ec);
    if (ec)
        Log::Error("Preferences file \"", m_Path.string(), "\" is corrupt (", problem,
                   ") and could not be moved aside (", ec.message(), "); starting with empty preferences");
    else
        Log::Error("Preferences file \"", m_Path.string(), "\" is corrupt (", problem, "); moved aside to \"",
                   aside.string(), "\", starting with empty preferences");
}

// The map's std::less<> allows lookup by string_view without building a string. get_if yields null
// for another type, so a missing key and a mismatched type look the same to the getters.
template <class T>
const T* PreferencesStore::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
}

// True whatever the type: a key holding a float exists here, while GetInt on it still returns its
// default.
bool PreferencesStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// Replacing a value may also change its type, so SetInt on a key that held a string leaves an int.
// No save is requested here.
void PreferencesStore::Set(std::string_view key, Value value) {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        m_Values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferencesStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Erasing through the iterator avoids building a std::string for the key; an absent key is
// ignored.
void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
}

void PreferencesStore::DeleteAll() { m_Values.clear(); }

bool PreferencesStore::Save() {
    if (m_Unreadable) {
        Log::Error("Not saving preferences over \"", m_Path.string(), "\", which could not be read");
        return false;
    }
    // Starting from an explicit object makes an empty store write {}; a default Json would write
    // null, which Load rejects as not an object.
    Json json = Json::object();
    for (const auto& [key, value] : m_Values) {
        if (const int* i = std::get_if<int>(&value))
            json[key] = {{"t", "int"}, {"v", *i}};
        else if (const float* f = std::get_if<float>(&value))
            json[key] = {{"t", "float"}, {"v", FloatToJson(*f)}};
        else
            json[key] = {{"t", "string"}, {"v", std::get<std::string>(value)}};
    }
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not checked, since opening the
    // temporary file then fails and reports it.
    if (m_Path.has_parent_path()) fs::create_directories(m_Path.parent_path(), ec);
    // Being in the same folder keeps both names on one file system, which rename requires.
    fs::path temp = m_Path.string() + ".tmp";
    std::string error;
    if (!WriteDurably(temp, DumpJson(json, 1), error)) {
        Log::Error("Could not save preferences to \"", m_Path.string(), "\": ", error);
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, m_Path, ec);
    if (ec) {
        Log::Error("Could not save preferences to \"", m_Path.string(), "\": ", ec.message());
        // The message is logged first because this call overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    // Cleared only after the rename, so a failed save stays requested and SaveIfRequested tries
    // again.
    m_SaveRequested = false;
    return true;
}

// Returned by reference so that callers can replace or empty the pointer. Destroying the store at
// exit does not save it; Close has to run for that.
std::unique_ptr<PreferencesStore>& PlayerPrefs::Slot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// The reference lasts until Open, Close or SimulateCrash. An access after Close opens the default
// file, not the one last given to Open.
PreferencesStore& PlayerPrefs::Current() {
    auto& store = Slot();
    if (!store) store = std::make_unique<PreferencesStore>(DefaultPath());
    return *store;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }
void PlayerPrefs::RequestSave() { Current().RequestSave(); }
// Asks Slot() rather than Current(), so the question itself does not open the default file.
bool PlayerPrefs::saveRequested() { return Slot() && Slot()->saveRequested(); }
// Slot() is non-null on the right-hand side, because saveRequested() is true only with a store
// open.
bool PlayerPrefs::SaveIfRequested() { return !saveRequested() || Slot()->Save(); }

// Closing first writes the old values before the new store reads, which matters when both use the
// same file.
void PlayerPrefs::Open(fs::path file) {
    Close();
    Slot() = std::make_unique<PreferencesStore>(std::move(file));
}

// Saves whether or not a save was requested, and does nothing when no store is open.
void PlayerPrefs::Close() {
    if (auto& store = Slot()) {
        store->Save();
        store.reset();
    }
}

void PlayerPrefs::SimulateCrash() { Slot().reset(); }

bool PlayerPrefs::IsOpen() { return Slot() != nullptr; }

fs::path PlayerPrefs::Path() { return Slot() ? Slot()->path() : DefaultPath(); }

fs::path PlayerPrefs::DefaultPath() {
    // Maps an unset variable to an empty string, so unset and empty are treated alike below.
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (std::string file = env("DRENN_PREFS_FILE"); !file.empty()) return file;
    fs::path base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried next: HOME=/home/player gives
    // /home/player/.local/share/drennvale/prefs.json. The working directory is the last resort.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        base = xdg;
    else if (std::string home = env("HOME"); !home.empty())
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::current_path();
    return base / "drennvale" / "prefs.json";
}

}  // namespace engine
