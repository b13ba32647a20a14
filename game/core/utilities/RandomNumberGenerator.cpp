/*
 * Steps a linear congruential state and maps its values onto integer ranges. Each draw depends on
 * the previous state, so a replay must make the same calls in the same order with the same bounds.
 */
#include "game/core/utilities/RandomNumberGenerator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Random.h"

namespace drennvale::Utils {

// Other seeds are stored unreduced; the first NextInt brings the state below m in magnitude.
RandomNumberGenerator::RandomNumberGenerator(std::int64_t seed)
    : state(seed == -1 ? engine::Random::Range(0, static_cast<int>(m)) : seed) {}

// Seed 1 gives 1664525 + 1013904223 = 1015568748, already below m.
std::int64_t RandomNumberGenerator::NextInt() {
    // The product and sum wrap modulo 2^64; done unsigned so the wrap is defined behaviour.
    const auto x = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(state) +
                                             static_cast<std::uint64_t>(c));
    state = x % m;  // truncating remainder: takes the sign of x
    return state;
}

std::int64_t RandomNumberGenerator::NextRange(std::int64_t min, std::int64_t max) {
    if (max < min) {
        throw std::invalid_argument("RandomNumberGenerator::NextRange: max (" + std::to_string(max) +
                                    ") is below min (" + std::to_string(min) + ")");
    }
    // Unsigned arithmetic lets the full 64-bit range wrap to 0, which the next test refuses.
    const std::uint64_t count = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1u;
    if (count == 0 || count >= static_cast<std::uint64_t>(m)) {
        throw std::invalid_argument("RandomNumberGenerator::NextRange: the range [" + std::to_string(min) + ", " +
                                    std::to_string(max) + "] holds 2147483647 or more values");
    }
    const auto range = static_cast<std::int64_t>(count);
    // Bucket width: for [1, 6], 2147483646 / 6 = 357913941. The draw 1015568748 falls in bucket 2,
    // giving 3.
    const double r = std::floor(static_cast<double>(m - 1) / static_cast<double>(range));
    double v = 0;
    do {
        v = static_cast<double>(NextInt());
    } while (v >= r * static_cast<double>(range));
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) +
                                     static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(v / r))));
}

}  // namespace drennvale::Utils
