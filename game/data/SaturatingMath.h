#pragma once
#include <concepts>
#include <limits>
#include <utility>

namespace drennvale {

// Integer arithmetic on values from the backend: a result past the type's range stops at its limit
// instead of overflowing (docs/data.md).
template <std::integral T>
constexpr T Limit(bool positive) {
    return positive ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T AddSat(T a, T b) {
    T out{};
    return __builtin_add_overflow(a, b, &out) ? Limit<T>(b > 0) : out;
}

template <std::integral T>
constexpr T SubSat(T a, T b) {
    T out{};
    return __builtin_sub_overflow(a, b, &out) ? Limit<T>(b < 0) : out;
}

template <std::integral T>
constexpr T MulSat(T a, T b) {
    T out{};
    return __builtin_mul_overflow(a, b, &out) ? Limit<T>((a < 0) == (b < 0)) : out;
}

// The value, or the nearest limit of `To` when it lies outside.
template <std::integral To, std::integral From>
constexpr To SaturateCast(From value) {
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

}  // namespace drennvale
