#pragma once
// The server's own generator for keys, seeds, instance ids and reward draws. Seeded for tests and
// scenarios (the same seed gives the same draws), else from the system's random source. Thread-safe.
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace server {

class ServerDraws {
public:
    explicit ServerDraws(std::optional<std::uint64_t> seed);

    // A whole number in [lo, hi], both included (lo <= hi).
    std::int64_t Range(std::int64_t lo, std::int64_t hi);
    // `bytes` random bytes as lowercase hex.
    std::string Hex(int bytes);
    // An index drawn by non-negative weights; -1 when no weight is above 0.
    int Weighted(const std::vector<int>& weights);

private:
    std::mutex m_Mutex;
    std::mt19937_64 m_Engine;
};

}  // namespace server
