#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A headless offline run of the stage scene "game" on the sample chapter, deterministic for a seed: the
// first stage loads, a scripted player takes cover, aims at the nearest enemy and holds fire (letting go
// to reload) until the stage is cleared and the next one loads. Returns the run's events, one line each,
// stamped with the game time.
std::vector<std::string> RunStageScenario(uint32_t seed);

}  // namespace content
