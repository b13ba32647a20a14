#pragma once
#include <cstdint>

namespace drennvale::Utils {

// Seeded linear congruential generator. The backend draws rewards with the same generator and hands the
// seed to the client, which replays the draws; every operation here must therefore match the backend bit
// for bit (64-bit two's-complement wrap-around, truncating remainder, double-precision range reduction).
class RandomNumberGenerator {
public:
    static constexpr std::int64_t m = 2147483647;  // 2^31 - 1
    static constexpr std::int64_t a = 1664525;
    static constexpr std::int64_t c = 1013904223;

    // A seed of -1 is replaced by a draw of the engine's random source in [0, m).
    explicit RandomNumberGenerator(std::int64_t seed);

    // Advances the generator and returns the new state.
    std::int64_t NextInt();

    // A value in [min, max], both included; consumes one draw plus one per rejected draw.
    // Throws std::invalid_argument when max < min or the range holds m or more values, for which no draw
    // would ever be accepted.
    std::int64_t NextRange(std::int64_t min, std::int64_t max);

    // The last value produced; initially the seed.
    std::int64_t state;
};

}  // namespace drennvale::Utils
