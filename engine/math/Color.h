/*
 * Defines a four-float colour value whose arithmetic and blending work component by component,
 * alpha included. None of these operations clamp, so intermediate results may leave [0, 1]; ToHex
 * limits them only when writing text. The named constants are declared inside the struct and
 * defined after it, because Color is still an incomplete type within its own body.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A linear RGBA colour, components nominally in [0, 1]. Equality is exact.
struct Color {
    // The defaults make an opaque black, the same value as Color::black.
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color clear;
    static const Color gray;
    static const Color grey;
    static const Color cyan;
    static const Color magenta;

    // t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8. At t = 1 rounding can
    // leave the result slightly off y, which matters to the exact ==.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" (alpha 1) or "#RRGGBBAA", case-insensitive; the '#' is optional. Nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA" (or "#RRGGBB" without alpha) in upper case, each component clamped to [0, 1] and
    // rounded to 8 bits.
    std::string ToHex(bool withAlpha = true) const;
    // Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha is summed too, so adding two opaque colours gives alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well: halving an opaque colour leaves it at alpha 0.5. Follow with WithAlpha
    // to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure {1, 1, 0}: green is 235 / 255 and blue 4 / 255, so ToHex gives "#FFEB04FF".
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
// Black with zero alpha, so blending towards it darkens the colour while fading it.
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};

}  // namespace engine
