#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A headless fight in the enemy arena, deterministic for a seed: the player waits in cover, rising from it
// now and then without firing, while one enemy of every kind of the shipped content comes along its route
// and attacks for 60 s at a fixed step. Then every enemy is killed by hits as the player's shots would
// deal them. Returns what happened, one line each: per kind its attacks, its hits on the player and where
// it ended, whether the player lost health other than through a hit, the enemy count after the kills and
// the errors logged.
std::vector<std::string> RunEnemyScenario(uint32_t seed);

}  // namespace content
