/*
 * Pins the exact results of the general helpers: time and number text, angles, id checks, hashes,
 * dictionary text, easing curves, item lookups and colours. The helpers are called directly,
 * without an engine, and most checks are tables of input and expected output. Edge inputs such as
 * zero, negative, out-of-range and malformed values sit beside the ordinary ones, because callers
 * get a fallback result for them. The colour test also captures the log, since a bad colour is
 * reported there.
 */
#include "game/core/utilities/Utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace drennvale::Utils {
namespace {

using namespace std::chrono_literals;

// Milliseconds per second, minute, hour and day, the unit the integer time formatters take.
constexpr std::int64_t S = 1000, M = 60 * S, H = 60 * M, D = 24 * H;

// Shows at most the two largest units and cuts the rest, so 3 d 5 h 7 min becomes "3d 5h". Without
// seconds the lowest result is "1m", even for 0; with seconds it is "0s". Negative times give the
// same text as zero.
TEST(UtilsFormat, FormatTime) {
    struct Case {
        std::int64_t ms;
        bool seconds;
        const char* text;
    };
    const Case cases[] = {
        {59 * S, true, "59s"},
        {59 * S, false, "1m"},
        {61 * S, true, "1m 1s"},
        {61 * S, false, "1m"},
        {0, false, "1m"},
        {2 * M + 999, false, "2m"},
        {59 * M + 59 * S, true, "59m 59s"},
        {H, false, "1h 0m"},
        {H, true, "1h 0m"},
        {23 * H + 59 * M, false, "23h 59m"},
        {25 * H, false, "1d 1h"},
        {D, true, "1d 0h"},
        {3 * D + 5 * H + 7 * M, false, "3d 5h"},
        {-5 * S, true, "0s"},
        {-5 * H, false, "1m"},
        {999, true, "0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatTime(c.ms, c.seconds), c.text) << c.ms << " " << c.seconds;
}

// FormatTimeSimple keeps one unit and truncates, so 5 h 59 min is "5h", with "1m" as the floor.
TEST(UtilsFormat, FormatTimeSimpleHoursAndWarTime) {
    EXPECT_EQ(Utils::FormatTimeSimple(-1), "1m");
    EXPECT_EQ(Utils::FormatTimeSimple(59 * S), "1m");
    EXPECT_EQ(Utils::FormatTimeSimple(42 * M), "42m");
    EXPECT_EQ(Utils::FormatTimeSimple(5 * H + 59 * M), "5h");
    EXPECT_EQ(Utils::FormatTimeSimple(2 * D + 23 * H), "2d");

    // Takes whole hours rather than milliseconds. Zero or less gives empty text, and from a day up
    // the remaining hours are dropped: 49 becomes "2d".
    EXPECT_EQ(Utils::FormatTimeHours(0), "");
    EXPECT_EQ(Utils::FormatTimeHours(-3), "");
    EXPECT_EQ(Utils::FormatTimeHours(1), "1h");
    EXPECT_EQ(Utils::FormatTimeHours(23), "23h");
    EXPECT_EQ(Utils::FormatTimeHours(49), "2d");

    // Hours do not roll over into days here, and minutes are padded to two digits beside them.
    // Below an hour the minutes stand alone and unpadded, never less than "1m".
    EXPECT_EQ(Utils::FormatWarTime(25 * H), "25h 00m");
    EXPECT_EQ(Utils::FormatWarTime(100 * H + 7 * M), "100h 07m");
    EXPECT_EQ(Utils::FormatWarTime(H), "01h 00m");
    EXPECT_EQ(Utils::FormatWarTime(59 * M), "59m");
    EXPECT_EQ(Utils::FormatWarTime(119 * S), "1m");
    EXPECT_EQ(Utils::FormatWarTime(2 * M), "2m");
    EXPECT_EQ(Utils::FormatWarTime(-10 * M), "1m");
}

TEST(UtilsFormat, TimeSpans) {
    EXPECT_EQ(Utils::GetFormattedTimeSpan(0ms), "00:00");
    // Minutes and seconds only: the two hours are dropped, not added to the minutes.
    EXPECT_EQ(Utils::GetFormattedTimeSpan(2h + 3min + 4s), "03:04");
    EXPECT_EQ(Utils::GetFormattedTimeSpan(59min + 59s + 999ms), "59:59");

    // Units that are zero are left out, so an empty span gives empty text and 2 h 4 s skips the
    // minutes.
    EXPECT_EQ(Utils::FormattedTimeSpan(0ms, false), "");
    EXPECT_EQ(Utils::FormattedTimeSpan(24h + 2h + 3min + 4s, false), "1d 2h 3m 4s");
    EXPECT_EQ(Utils::FormattedTimeSpan(24h + 2h + 3min + 4s, true), "1 days 2 hrs 3 min 4 sec");
    EXPECT_EQ(Utils::FormattedTimeSpan(2h + 4s, false), "2h 4s");
    // In the long form the space belongs to the minutes part, so it stays at the end when no
    // seconds follow.
    EXPECT_EQ(Utils::FormattedTimeSpan(3min, true), "3 min ");
}

// Doubles are rounded to two decimals, halves away from zero, and trailing zeros are dropped.
// 1.005 must give 1.01 although the nearest double lies slightly below it, so plain binary
// rounding would fail. A value that rounds to zero loses its minus sign.
TEST(UtilsFormat, Numbers) {
    struct Case {
        double value;
        const char* text;
    };
    const Case doubles[] = {
        {0, "0"},
        {1234567.891, "1,234,567.89"},
        {1234.5, "1,234.5"},
        {999.999, "1,000"},
        {0.125, "0.13"},
        {1.005, "1.01"},
        {0.004, "0"},
        {0.005, "0.01"},
        {-1234.5, "-1,234.5"},
        {-0.001, "0"},
        {100, "100"},
        {1e15, "1,000,000,000,000,000"},
        {12.3, "12.3"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : doubles) EXPECT_EQ(Utils::GetFormattedNumber(c.value), c.text) << c.value;

    EXPECT_EQ(Utils::GetFormattedNumber(0), "0");
    EXPECT_EQ(Utils::GetFormattedNumber(999), "999");
    EXPECT_EQ(Utils::GetFormattedNumber(1000), "1,000");
    EXPECT_EQ(Utils::GetFormattedNumber(-1234567), "-1,234,567");
    // The lowest 32-bit value has no positive counterpart in 32 bits, so its sign cannot be
    // removed by negating it at that width.
    EXPECT_EQ(Utils::GetFormattedNumber(INT32_MIN), "-2,147,483,648");
    EXPECT_EQ(Utils::GetFormattedNumber(UINT32_MAX), "4,294,967,295");
}

// Rarities are indexed from 0 to 5 and give empty text outside that range; numerals cover 1 to 10
// and give "-" outside it.
TEST(UtilsFormat, RarityAndRomanNumerals) {
    const std::vector<std::string> rarities = {"Common", "Great", "Rare", "Epic", "Perfect Epic", "Legendary"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Utils::RarityString(i), rarities[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Utils::RarityString(6), "");
    EXPECT_EQ(Utils::RarityString(-1), "");

    const std::vector<std::string> numerals = {"-", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "-"};
    for (int i = 0; i <= 11; ++i) EXPECT_EQ(RomanNumeral(i), numerals[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(RomanNumeral(-4), "-");
}

// An angle beyond 360 either way is shifted by one full turn and then clamped: -370 becomes -10,
// while 800 becomes 440 and not 80. Exactly 360 is not shifted.
TEST(Utils, ClampAngleWrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(Utils::ClampAngle(-370, -90, 90), -10);
    EXPECT_FLOAT_EQ(Utils::ClampAngle(370, -90, 90), 10);
    EXPECT_FLOAT_EQ(Utils::ClampAngle(800, -1000, 1000), 440);  // only once
    EXPECT_FLOAT_EQ(Utils::ClampAngle(45, 0, 30), 30);
    EXPECT_FLOAT_EQ(Utils::ClampAngle(-45, -30, 30), -30);
    EXPECT_FLOAT_EQ(Utils::ClampAngle(360, 0, 400), 360);
}

// The text must be exactly eight characters long and read as one integer. Spaces around it and a
// single sign count towards the eight, so an accepted id can hold fewer than eight digits.
TEST(Utils, ValidateCustomId) {
    for (const char* good : {"12345678", "00000000", "-1234567", "+1234567", " 1234567", "1234567 ", "  -12   "})
        EXPECT_TRUE(Utils::ValidateCustomId(good)) << good;
    for (const char* bad : {"1234567", "123456789", "1234a678", "        ", "12 34567", "--123456", "0x123456", ""})
        EXPECT_FALSE(Utils::ValidateCustomId(bad)) << bad;
}

// Both give lowercase hex, and SHAString is SHA-256. The text is hashed as its raw bytes, so the
// same characters in another encoding would give a different digest.
TEST(Utils, HashesMatchKnownDigests) {
    EXPECT_EQ(Utils::Md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::Md5String("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Utils::SHAString(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Utils::SHAString("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // UTF-8 bytes of "é": c3 a9 (digests from `printf '\xc3\xa9' | md5sum` and `sha256sum`).
    EXPECT_EQ(Utils::Md5String("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
    EXPECT_EQ(Utils::SHAString("\xC3\xA9"), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}

// Entries are written in the order they were added, b before a, not sorted.
TEST(Utils, DictionaryTextRoundTrip) {
    StringDictionary d;
    d["b"] = "2";
    d["a"] = "1";
    d["long key"] = "value with spaces";
    const std::string text = Utils::SerializeDictionary(d);
    EXPECT_EQ(text, "b:2,a:1,long key:value with spaces");
    EXPECT_EQ(Utils::DeserializeDictionary(text), d);
    EXPECT_EQ(Utils::SerializeDictionary({}), "");
    EXPECT_TRUE(Utils::DeserializeDictionary("").empty());

    // Pieces without ":" are skipped; parts past the second are dropped.
    const StringDictionary loose = Utils::DeserializeDictionary("x:1,junk,y:2:3,:empty,z:");
    // "y:2:3" keeps just "2", and an empty key or an empty value still makes an entry. Values
    // containing ":" or "," therefore do not survive a round trip.
    EXPECT_EQ(Utils::SerializeDictionary(loose), "x:1,y:2,:empty,z:");
    // A duplicate key gives an empty dictionary, not a partial one.
    EXPECT_TRUE(Utils::DeserializeDictionary("a:1,b:2,a:3").empty());
}

// The separator goes between elements only, so one element has none and an empty list gives empty
// text.
TEST(Utils, JoinStringList) {
    EXPECT_EQ(Utils::JoinStringList(std::vector<int>{1, 2, 3}, ','), "1,2,3");
    EXPECT_EQ(Utils::JoinStringList(std::vector<std::string>{"a"}, ';'), "a");
    EXPECT_EQ(Utils::JoinStringList(std::vector<std::string>{}, ';'), "");
}

// The curves share their end points, so the value at one half tells most of them apart: a sine
// gives 0.7071 and a square gives 0.25.
TEST(UtilsEasing, CurvesAtKnownPoints) {
    struct Case {
        LerpType type;
        float at0, atHalf, at1;
    };
    const Case cases[] = {
        {LerpType::EaseOut, 0, 0.70710677f, 1},
        {LerpType::EaseIn, 0, 0.29289323f, 1},
        {LerpType::Exponential, 0, 0.25f, 1},
        {LerpType::EaseOutExponential, 0, 0.5f, 1},
        {LerpType::EaseInExponential, 0, 0.08578644f, 1},
        {LerpType::SmoothStep, 0, 0.5f, 1},
        {LerpType::SmootherStep, 0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GetLerpTime(0, c.type), c.at0, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(GetLerpTime(0.5f, c.type), c.atHalf, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(GetLerpTime(1, c.type), c.at1, 1e-6f) << static_cast<int>(c.type);
    }
    // Both smooth curves pass through 0.5 at one half, so a quarter is needed to distinguish them:
    // t*t*(3 - 2t) is 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(GetLerpTime(0.25f, LerpType::SmoothStep), 0.15625f);
    EXPECT_FLOAT_EQ(GetLerpTime(0.25f, LerpType::SmootherStep), 0.103515625f);
    // An unknown curve type returns t unchanged, that is, a linear motion.
    EXPECT_FLOAT_EQ(GetLerpTime(0.3f, static_cast<LerpType>(42)), 0.3f);
    EXPECT_FLOAT_EQ(GetLerpTime(2.0f, LerpType::Exponential), 4.0f) << "t is not clamped";
}

}  // namespace
}  // namespace drennvale::Utils

namespace drennvale::Utils {
namespace {

// The class word is matched with its case, so "Weapon" gives None.
TEST(Utils, ItemClassesTypesAndSlots) {
    const std::pair<const char*, EquipType> classes[] = {
        {"weapon", EquipType::Weapon}, {"armor", EquipType::Armor},
        {"helmet", EquipType::Helmet}, {"backpack", EquipType::BackPack},
        {"tech", EquipType::Tech},     {"Weapon", EquipType::None},
        {"", EquipType::None},         {"shield", EquipType::None}};
    for (const auto& [word, type] : classes) EXPECT_EQ(Utils::ItemClassToEquipType(word), type) << word;

    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::Weapon), 0);
    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::Armor), 1);
    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::Helmet), 2);
    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::BackPack), 3);
    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::Tech), 4);
    // None shares slot 0 with Weapon, so callers cannot recognise a missing type by its slot.
    EXPECT_EQ(Utils::EquipTypeToSlot(EquipType::None), 0);
    EXPECT_EQ(Utils::GetSocialType(), "Google Play");
}

}  // namespace
}  // namespace drennvale::Utils

namespace drennvale::Utils {
namespace {

// A leading "#", "0x" or both are skipped. Alpha is read only when exactly eight digits remain, as
// in FF000080 where 80 is 128 / 255; with six, seven or nine it is 1.
TEST(Utils, HexToColor) {
    struct Case {
        const char* hex;
        engine::Color color;
    };
    const Case cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"3366cc", {0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1}},
        {"#0x102030", {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}},
        {"#1020304", {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}},    // 7 digits: alpha not read
        {"#102030405", {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}},  // 9 digits: alpha not read
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        const engine::Color color = HexToColor(c.hex);
        EXPECT_FLOAT_EQ(color.r, c.color.r) << c.hex;
        EXPECT_FLOAT_EQ(color.g, c.color.g) << c.hex;
        EXPECT_FLOAT_EQ(color.b, c.color.b) << c.hex;
        EXPECT_FLOAT_EQ(color.a, c.color.a) << c.hex;
        EXPECT_TRUE(capture.Errors().empty()) << c.hex;
    }
    // Fewer than six digits or a non-hex character gives white, whose four channels add up to 4,
    // and logs one error quoting the input.
    for (const char* bad : {"", "#FFF", "#GG0000", "#12345", "zz00ff80"}) {
        engine::LogCapture capture;
        const engine::Color color = HexToColor(bad);
        EXPECT_EQ(color.r + color.g + color.b + color.a, 4.0f) << bad;
        EXPECT_EQ(capture.Errors(),
                  std::vector<std::string>{std::string("Utils.HexToColor: not a colour: \"") + bad + "\""});
    }
}

}  // namespace
}  // namespace drennvale::Utils
