/*
 * Draws integers, hex strings and weighted indices from one 64-bit engine that callers share under
 * a mutex. With a fixed seed, a result therefore depends on which draws came before it.
 */
#include "server/functions/ServerDraws.h"

#include <vector>

#include "server/Secrets.h"

namespace server {

namespace {
std::uint64_t SystemSeed() {
    const std::string hex = RandomHex(8);
    return std::stoull(hex, nullptr, 16);
}
}  // namespace

ServerDraws::ServerDraws(std::optional<std::uint64_t> seed) : m_Engine(seed ? *seed : SystemSeed()) {}

std::int64_t ServerDraws::Range(std::int64_t lo, std::int64_t hi) {
    std::lock_guard lock(m_Mutex);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(m_Engine);
}

std::string ServerDraws::Hex(int bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::lock_guard lock(m_Mutex);
    std::string out;
    out.reserve(static_cast<std::size_t>(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned>(m_Engine() & 0xFF);
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0xF]);
    }
    return out;
}

int ServerDraws::Weighted(const std::vector<int>& weights) {
    std::int64_t total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return -1;
    // Range takes m_Mutex itself, so it must be called without the lock held, as std::mutex is not
    // recursive. With weights {2, 0, 3} a pick of 3 passes index 0, leaves 1 and returns index 2.
    std::int64_t pick = Range(0, total - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (pick < weights[i]) return static_cast<int>(i);
        pick -= weights[i];
    }
    return -1;
}

}  // namespace server
