/*
 * Converts colours to and from hex text and supplies the clamped blend. Parsing divides each
 * two-digit value by 255 and ToByte multiplies back and rounds, so a parsed colour prints as the
 * same digits in upper case.
 */
#include "engine/math/Color.h"

#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ToByte(float component) { return Mathf::RoundToInt(Mathf::Clamp01(component) * 255.0f); }

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502. With six digits the loop ends
    // after three channels and alpha keeps its preset 1.
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    // '#', eight digits and the terminating null fill the ten bytes exactly; ToByte stays within 0
    // to 255, so %02X cannot widen.
    char buffer[10];
    if (withAlpha) {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    }
    return buffer;
}

}  // namespace engine
