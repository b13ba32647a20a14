#pragma once
#include <array>
#include <string>
#include <string_view>

namespace drennvale {

// Thin facade over the device's preferences store, used by the account and notification code. Writes stay
// in memory until Save, or the safe point after RequestSave (or quit).
class PrefsWrapper {
public:
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static int GetInt(std::string_view key);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static float GetFloat(std::string_view key);
    // False when the store could not be written (the failure is logged by the store).
    static bool Save();
    // Writes at the engine's next safe point (pause, quit, scene change) instead of inside the frame.
    static void RequestSave();
};

// Every preference key the game uses, in one place so that writers and readers agree on the spelling.
namespace PrefKeys {
inline constexpr std::string_view deviceId = "deviceId";
inline constexpr std::string_view AskedPermissionNotification = "AskedPermissionNotification";
inline constexpr std::string_view HasNotificationPermission = "HasNotificationPermission";
inline constexpr std::string_view useOldInput = "useOldInput";
inline constexpr std::string_view musicMuted = "musicMuted";
inline constexpr std::string_view sfxMuted = "sfxMuted";
inline constexpr std::string_view quality_changed = "quality_changed";
inline constexpr std::string_view tutorial = "tutorial";
inline constexpr std::string_view tutorialDrag = "tutorialDrag";
inline constexpr std::string_view tutorialFire = "tutorialFire";
inline constexpr std::string_view currentChapter = "currentChapter";
inline constexpr std::string_view GameServices3 = "GameServices3";
inline constexpr std::string_view IABUSPrivacy_String = "IABUSPrivacy_String";
inline constexpr std::string_view saved_game = "saved_game";

enum class Kind {
    Int,      // read with a default of 0
    Flag,     // an int whose presence alone (or absence) is what its readers test
    String,   // absent until written
    Chapter,  // an int whose reader falls back to the highest chapter reached
};

struct Entry {
    std::string_view key;
    Kind kind;
};

inline constexpr std::array<Entry, 14> all = {{
    {deviceId, Kind::String},
    {AskedPermissionNotification, Kind::Int},
    {HasNotificationPermission, Kind::Int},
    {useOldInput, Kind::Int},
    {musicMuted, Kind::Int},
    {sfxMuted, Kind::Int},
    {quality_changed, Kind::Int},
    {tutorial, Kind::Flag},
    {tutorialDrag, Kind::Flag},
    {tutorialFire, Kind::Flag},
    {currentChapter, Kind::Chapter},
    {GameServices3, Kind::Int},
    {IABUSPrivacy_String, Kind::String},
    {saved_game, Kind::String},
}};
}  // namespace PrefKeys

}  // namespace drennvale
