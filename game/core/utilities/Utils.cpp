/*
 * Formats durations and numbers, hashes text, and converts colours, dictionaries and catalog
 * words. The functions keep no state between calls, so they can be called in any order. Duration
 * labels take their parts from Split, whole numbers and decimals share Group for their separators,
 * and the digests share Hex. Unusable input generally gives a fallback value, such as an empty
 * string, 0 or white, instead of an exception.
 */
#include "game/core/utilities/Utils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/device/DeviceBridge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Const.h"

namespace drennvale::Utils {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Parts of a duration as a time span reads them: each truncated toward zero.
struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

// Days are unbounded while the other parts wrap at their unit. 93784000 ms splits into 1 day, 2
// hours, 3 minutes and 4 seconds. A negative duration gives negative or zero parts, so callers
// that cannot show those clamp first.
Parts Split(std::int64_t ms) { return {ms / kDay, ms / kHour % 24, ms / kMinute % 60, ms / kSecond % 60}; }

std::string Str(std::int64_t v) { return std::to_string(v); }

std::string TwoDigits(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

// Inserts "," every three digits of a run of decimal digits.
std::string Group(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come form whole groups of three: "1234567" gets
        // one before the 2 and one before the 5. The test on i prevents a leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The magnitude is negated as unsigned because the lowest 64-bit value has no positive
// counterpart. The sign is added after grouping, since Group would count it as a digit.
std::string GroupedInteger(std::int64_t value) {
    const std::string digits =
        std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    return (value < 0 ? "-" : "") + Group(digits);
}

std::string Hex(const unsigned char* bytes, unsigned int size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

// Gives an empty string when the library reports failure, which no real digest can equal.
std::string Digest(std::string_view text, const EVP_MD* md) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, md, nullptr) != 1) return {};
    return Hex(digest, size);
}

// Empty pieces are kept, so "a,,b" gives three pieces and empty text gives one empty piece. The
// pieces are views into `s` and must not outlive its characters.
std::vector<std::string_view> SplitOn(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is closed like the others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            pieces.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace

// The largest unit present picks the form. Without seconds, anything under two minutes shows "1m",
// including 0; with them, 30000 ms shows "30s".
std::string Utils::FormatTime(std::int64_t remaining, bool useSeconds) {
    const std::int64_t ms = std::max<std::int64_t>(remaining, 0);
    const Parts p = Split(ms);
    if (ms >= kDay) return Str(p.days) + "d " + Str(p.hours) + "h";
    if (ms < kHour) {
        if (!useSeconds) return Str(std::max<std::int64_t>(p.minutes, 1)) + "m";
        if (ms < kMinute) return Str(p.seconds) + "s";
        return Str(p.minutes) + "m " + Str(p.seconds) + "s";
    }
    return Str(p.hours) + "h " + Str(p.minutes) + "m";
}

std::string Utils::FormatTimeSimple(std::int64_t remaining) {
    const std::int64_t ms = std::max<std::int64_t>(remaining, 0);
    const Parts p = Split(ms);
    if (ms >= kDay) return Str(p.days) + "d";
    if (ms < kHour) return Str(std::max<std::int64_t>(p.minutes, 1)) + "m";
    return Str(p.hours) + "h";
}

// Hours left over after whole days are dropped, so 36 gives "1d". Zero and negative values give an
// empty string.
std::string Utils::FormatTimeHours(int hours) {
    if (hours >= 24) return Str(hours / 24) + "d";
    if (hours >= 1) return Str(hours) + "h";
    return {};
}

std::string Utils::FormatWarTime(std::int64_t remaining) {
    if (remaining < kHour) {
        // The lower bound of 1 also covers negative times, whose minutes are zero or negative.
        const std::int64_t minutes = Split(remaining).minutes;
        return Str(minutes < 2 ? 1 : minutes) + "m";
    }
    return TwoDigits(remaining / kHour) + "h " + TwoDigits(Split(remaining).minutes) + "m";
}

// Hours and days are dropped, not carried into the minutes: 3723000 ms, which is 1 h 2 min 3 s,
// gives "02:03".
std::string Utils::GetFormattedTimeSpan(std::chrono::milliseconds ts) {
    const Parts p = Split(ts.count());
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

// A duration under one second has no positive part and gives an empty string.
std::string Utils::FormattedTimeSpan(std::chrono::milliseconds ts, bool fulltext) {
    const Parts p = Split(ts.count());
    std::string out;
    if (p.days > 0) out += Str(p.days) + (fulltext ? " days " : "d ");
    if (p.hours > 0) out += Str(p.hours) + (fulltext ? " hrs " : "h ");
    if (p.minutes > 0) out += Str(p.minutes) + (fulltext ? " min " : "m ");
    if (p.seconds > 0) out += Str(p.seconds) + (fulltext ? " sec" : "s");
    return out;
}

// Works on decimal digits as text: print, round at the second decimal with a manual carry, split
// at the point, trim zeros, then group. 999.995 becomes the digits 0999995, rounds up to 100000,
// splits into 1000 and 00, and shows as "1,000".
std::string Utils::GetFormattedNumber(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // Round the shortest faithful decimal form (15 significant digits, as the display format reads a
    // double) at the second decimal, halves away from zero; "1.005" shows as "1.01", not "1".
    char buf[40];
    // The fixed layout is one digit, the point, 14 digits, 'e' and the exponent, which is why the
    // offsets 2 and 17 below hold. The sign is left out here and restored at the end.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(number));
    std::string digits = "0";  // a leading zero absorbs the carry of rounding up
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    const int point = exponent + 2;  // digits before the decimal point, the leading zero included
    // Number of leading digits that survive rounding. It can be zero or negative for tiny values:
    // 0.0006 has exponent -4, so `point` is -2 and `keep` is 0.
    const int keep = point + 2;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
        // Carries from the last kept digit leftwards: each 9 turns into 0 and passes the carry on,
        // and the first other digit absorbs it.
        for (int i = keep - 1; up && i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(i)];
                break;
            }
        }
    } else {
        // Large values run out of printed digits before the second decimal, so zeros fill the
        // places up to it. This starts at exponent 12.
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    }
    std::string integer, fraction;
    // With no digits before the point, the missing places become zeros in the fraction. 0.006 has
    // `point` -1 and the rounded digit 1, giving "01" and so "0.01".
    if (point <= 0) {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        integer = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    // Strips leading zeros but keeps at least one digit, so an all-zero integer part stays "0".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // A negative value that rounds to zero shows as "0", not "-0".
    const bool zero = integer == "0" && fraction.empty();
    return (number < 0 && !zero ? "-" : "") + Group(integer) + (fraction.empty() ? "" : "." + fraction);
}

std::string Utils::GetFormattedNumber(std::int32_t number) { return GroupedInteger(number); }

std::string Utils::GetFormattedNumber(std::uint32_t number) { return GroupedInteger(number); }

std::string Utils::GetFormattedNumber(std::int64_t number) { return GroupedInteger(number); }

std::string Utils::ToUpper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Utils::RarityString(int rarity) {
    static constexpr std::array<const char*, 6> kNames = {"Common", "Great",        "Rare",
                                                          "Epic",   "Perfect Epic", "Legendary"};
    return rarity >= 0 && rarity < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(rarity)] : "";
}

// The word's index in the table is cast straight to the enumeration, so the table's order must
// match the values of EquipType.
EquipType Utils::ItemClassToEquipType(std::string_view itemClass) {
    const auto& words = Const::itemClassToType;
    const auto it = std::find(words.begin(), words.end(), itemClass);
    return it == words.end() ? EquipType::None : static_cast<EquipType>(it - words.begin());
}

// The search stops at the first match, so a type listed twice gives its lower slot. A result of 0
// can mean the first slot or no slot.
int Utils::EquipTypeToSlot(EquipType type) {
    const auto& slots = Const::equipmentSlotType;
    const auto it = std::find(slots.begin(), slots.end(), type);
    return it == slots.end() ? 0 : static_cast<int>(it - slots.begin());
}

// Only one turn is removed: with limits -90 and 90, 400 becomes 40, while 800 becomes 440 and is
// clamped to 90.
float Utils::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

int Utils::ChildCountActive(const engine::Transform* t) {
    if (t == nullptr) return 0;
    return static_cast<int>(
        std::count_if(t->children().begin(), t->children().end(),
                      [](const engine::Transform* child) { return child->gameObject()->activeSelf(); }));
}

// The length is checked before trimming, so white space and sign count towards the 8 characters: "
// -12345 " is accepted.
bool Utils::ValidateCustomId(std::string_view id) {
    if (id.size() != 8) return false;
    const auto space = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
    std::size_t begin = 0, end = id.size();
    while (begin < end && space(id[begin])) ++begin;
    while (end > begin && space(id[end - 1])) --end;
    if (begin < end && (id[begin] == '+' || id[begin] == '-')) ++begin;
    // Refuses text that is only white space or only a sign, which the digit test below would
    // accept as an empty range.
    if (begin == end) return false;
    // At most 8 digits: always within 32 bits.
    return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(begin), id.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string Utils::Md5String(std::string_view text) { return Digest(text, EVP_md5()); }

std::string Utils::SHAString(std::string_view text) { return Digest(text, EVP_sha256()); }

std::string Utils::HmacSHAString(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty view may have no data pointer; the library wants one for an empty key too.
    static constexpr unsigned char kEmpty[1] = {0};
    const void* keyBytes = key.empty() ? static_cast<const void*>(kEmpty) : key.data();
    const auto* textBytes = text.empty() ? kEmpty : reinterpret_cast<const unsigned char*>(text.data());
    // HMAC returns null on failure, which becomes an empty string here.
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), textBytes, text.size(), digest, &size)) return {};
    return Hex(digest, size);
}

std::string Utils::SerializeDictionary(const StringDictionary& d) {
    std::string out;
    bool first = true;
    for (const auto& [key, value] : d) {
        if (!first) out.push_back(',');
        first = false;
        out += key;
        out.push_back(':');
        out += value;
    }
    return out;
}

// "a:1,,b:2:3" gives a = 1 and b = 2: the empty piece has no second part, and the 3 is ignored.
// Empty text gives an empty dictionary, the same result as a duplicate key.
StringDictionary Utils::DeserializeDictionary(std::string_view s) {
    StringDictionary d;
    for (std::string_view piece : SplitOn(s, ',')) {
        const auto parts = SplitOn(piece, ':');
        if (parts.size() < 2) continue;
        // emplace leaves an existing entry alone and reports false, which is how the duplicate is
        // noticed.
        if (!d.emplace(std::string(parts[0]), std::string(parts[1])).second) return {};
    }
    return d;
}

std::string RomanNumeral(int num) {
    static constexpr std::array<const char*, 10> kNumerals = {"I",  "II",  "III",  "IV", "V",
                                                              "VI", "VII", "VIII", "IX", "X"};
    return num >= 1 && num <= 10 ? kNumerals[static_cast<std::size_t>(num - 1)] : "-";
}

engine::Color HexToColor(std::string_view hex) {
    std::string digits;
    digits.reserve(hex.size());
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == '#') continue;
        // Only a lower-case x counts as a prefix. In "0X" the X stays among the digits and the
        // text is refused if that position is read.
        if (hex[i] == '0' && i + 1 < hex.size() && hex[i + 1] == 'x') {
            ++i;
            continue;
        }
        digits.push_back(hex[i]);
    }
    const auto nibble = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    const std::size_t channels = digits.size() == 8 ? 4 : 3;
    // Alpha keeps the starting value 1 when only three channels are read.
    float values[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < channels; ++c) {
        // The bounds test comes before the access, so a missing digit is treated like a bad one.
        // "#FF8000" yields 255, 128 and 0, or about 1, 0.5 and 0.
        const int high = 2 * c < digits.size() ? nibble(digits[2 * c]) : -1;
        const int low = 2 * c + 1 < digits.size() ? nibble(digits[2 * c + 1]) : -1;
        if (high < 0 || low < 0) {
            engine::Log::Error("Utils.HexToColor: not a colour: \"", hex, "\"");
            return {1, 1, 1, 1};
        }
        values[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {values[0], values[1], values[2], values[3]};
}

float GetLerpTime(float t, LerpType lerpType) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Maps t from 0..1 onto a quarter turn, so the sine and cosine curves start at 0 and end at 1.
    // At t = 0.5, EaseOut gives about 0.71 and EaseIn about 0.29.
    const float h = t * kPi / 2.0f;
    switch (lerpType) {
        case LerpType::EaseOut: return std::sin(h);
        case LerpType::EaseIn: return 1.0f - std::cos(h);
        case LerpType::Exponential: return t * t;
        case LerpType::EaseOutExponential: {
            const float s = std::sin(h);
            return s * s;
        }
        case LerpType::EaseInExponential: {
            const float e = 1.0f - std::cos(h);
            return e * e;
        }
        case LerpType::SmoothStep: return t * t * (3.0f - 2.0f * t);
        case LerpType::SmootherStep: return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    }
    return t;
}

// Asks the platform bridge on each call; nothing is cached here.
std::string Utils::GetDeviceID() { return platform::DeviceBridge::DeviceUniqueIdentifier(); }

}  // namespace drennvale::Utils
