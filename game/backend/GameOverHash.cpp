#include "game/backend/GameOverHash.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/core/utilities/Utils.h"

namespace drennvale {

std::string GameOverHash::Compute(const engine::Json& parameters, const std::string& key, int iterations,
                                  std::int64_t randomSeed) {
    // engine::Json keeps object keys sorted, at every depth, so its compact text is the canonical form.
    engine::Json body = parameters.is_object() ? parameters : engine::Json::object();
    body.erase("hash");
    body.erase("sessionTicket");
    std::string h = engine::DumpJson(body);

    int rounds = std::max(1, iterations);
    if (rounds > kMaxIterations) {
        engine::Log::Error("GameOverHash> ", iterations, " rounds asked; ", kMaxIterations, " run");
        rounds = kMaxIterations;
    }
    // The seed is set as it is: the -1 of the generator's constructor would draw an engine random value,
    // which neither side could reproduce.
    Utils::RandomNumberGenerator random(0);
    random.state = randomSeed;
    for (int i = 0; i < rounds; ++i) {
        h += ':';
        h += std::to_string(random.NextInt());
        h = Utils::Utils::HmacSHAString(key, h);
    }
    return h;
}

}  // namespace drennvale
