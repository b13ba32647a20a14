#pragma once
// The game-over report's integrity entry, computed the same way by the game and by the server: the
// server recomputes it over the report it received and refuses a report whose "hash" differs.
#include <cstdint>
#include <string>

#include "engine/data/JsonField.h"

namespace drennvale {

class GameOverHash {
public:
    // Rounds above this are not run: an answer asking for more is bad data, not a stronger hash.
    static constexpr int kMaxIterations = 4096;

    // h = the compact text of `parameters` without "hash" and "sessionTicket", keys sorted at every
    // depth; then max(1, iterations) times h = hex HMAC-SHA-256 under `key` of h + ":" + the next draw of
    // a generator seeded with `randomSeed` (taken as it is: -1 too). Pure; safe from any thread.
    static std::string Compute(const engine::Json& parameters, const std::string& key, int iterations,
                               std::int64_t randomSeed);
};

}  // namespace drennvale
