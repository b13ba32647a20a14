#pragma once
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "engine/math/Color.h"
#include "game/core/tweens/LerpType.h"
#include "game/data/Enums.h"

namespace engine {
class Transform;
}

namespace drennvale::Utils {

// String-to-string dictionary that keeps its insertion order, so its text form is stable.
using StringDictionary = nlohmann::ordered_map<std::string, std::string>;

// Formatting, hashing and lookups shared by the menus, the data model and the account code.
// Durations are milliseconds; time spans are std::chrono durations read as day/hour/minute/second parts.
class Utils {
public:
    // Remaining-time labels of the menus' timers (negative counts as 0): "2d 3h", "4h 5m", "7m", "59s", "1m 1s".
    static std::string FormatTime(std::int64_t remaining, bool useSeconds);
    static std::string FormatTimeSimple(std::int64_t remaining);
    static std::string FormatTimeHours(int hours);
    // Total hours, not reduced to days: "25h 00m"; below an hour "{m}m" (at least 1).
    static std::string FormatWarTime(std::int64_t remaining);
    // "mm:ss" of the minutes of the hour and seconds of the minute.
    static std::string GetFormattedTimeSpan(std::chrono::milliseconds ts);
    // The non-zero parts: "1d 2h 3m 4s", or with `fulltext` "1 days 2 hrs 3 min 4 sec".
    static std::string FormattedTimeSpan(std::chrono::milliseconds ts, bool fulltext);

    // Group separators and at most two decimals ("#,0.##"), rounding halves away from zero.
    static std::string GetFormattedNumber(double number);
    // Group separators, no decimals ("N0").
    static std::string GetFormattedNumber(std::int32_t number);
    static std::string GetFormattedNumber(std::uint32_t number);
    static std::string GetFormattedNumber(std::int64_t number);

    // "Common" ... "Legendary" for 0..5; the empty string otherwise.
    static std::string RarityString(int rarity);
    // The text with its ASCII letters in upper case (names and titles as the interface shows them).
    static std::string ToUpper(std::string text);

    // The equipment type of a catalog item class word ("weapon" .. "tech"); None for an unknown word.
    static EquipType ItemClassToEquipType(std::string_view itemClass);
    // The first slot holding the type (Tech is 4, never 5); 0 for a type in no slot.
    static int EquipTypeToSlot(EquipType type);

    static std::string GetSocialType() { return "Google Play"; }
    // The platform's unique device identifier (a secret of the sign-in: never log it).
    static std::string GetDeviceID();

    // Wraps once by 360 degrees when beyond +-360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    // Direct children whose own active flag is set (their parents' flags do not matter); 0 for none.
    static int ChildCountActive(const engine::Transform* t);

    // Exactly 8 characters that parse as a signed 32-bit decimal integer (sign and surrounding white
    // space allowed, as the backend's parser allows them).
    static bool ValidateCustomId(std::string_view id);

    // Lower-case hexadecimal digests of the text's UTF-8 bytes.
    static std::string Md5String(std::string_view text);
    static std::string SHAString(std::string_view text);
    // HMAC-SHA-256 of the text's bytes under the key's bytes, lower-case hexadecimal.
    static std::string HmacSHAString(std::string_view key, std::string_view text);

    // "key:value" entries joined with ","; nothing is escaped, so keys and values must hold neither.
    static std::string SerializeDictionary(const StringDictionary& d);
    // Pieces without ":" are skipped, parts past the second are ignored; a duplicate key gives an empty
    // dictionary.
    static StringDictionary DeserializeDictionary(std::string_view s);

    template <class Range>
    static std::string JoinStringList(const Range& list, char separator) {
        std::ostringstream out;
        bool first = true;
        for (const auto& item : list) {
            if (!first) out << separator;
            out << item;
            first = false;
        }
        return out.str();
    }

    template <class T>
    static T SafeNew() {
        return T{};
    }
    template <class T>
    static std::vector<T> SafeNewArray(std::size_t size) {
        return std::vector<T>(size);
    }
    template <class List, class T>
    static void SafeAddToList(List& list, T&& item) {
        list.push_back(std::forward<T>(item));
    }
    // The capacity is a sizing hint the containers here do not need.
    template <class Dictionary, class K, class V>
    static void SafeAddToDictionary(Dictionary& dictionary, K&& key, V&& value, int /*capacity*/) {
        dictionary[std::forward<K>(key)] = std::forward<V>(value);
    }

    // Leaving is the platform's business; the game never quits itself.
    static void Quit() {}
};

// Chapter numbers "I".."X"; "-" for any other value.
std::string RomanNumeral(int num);

// Palette colours: every "0x" and "#" removed, then RRGGBB, or RRGGBBAA when exactly 8 digits remain
// (else opaque); characters past the digits read are ignored. Fewer than 6 digits or a non-hexadecimal
// digit logs an error and gives opaque white.
engine::Color HexToColor(std::string_view hex);

// Which scene is active, by build index: 0 the start-up scene, 1 the menu, above 1 a stage. All false when
// no engine or no built scene is active.
bool InSplash();
bool InMenu();
bool InGame();

// Maps a progress t (normally 0..1) by an easing curve; an unknown curve returns t unchanged.
float GetLerpTime(float t, LerpType lerpType);

}  // namespace drennvale::Utils
