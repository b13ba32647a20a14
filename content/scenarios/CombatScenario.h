#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A headless combat run in the test arena, deterministic for a seed: the player runs to cover, a scripted
// drag aims at a practice dummy, holding fire kills it, a scripted enemy projectile hurts the player only
// while aiming, and the player's death asks for the revive popup. Returns what happened, one line each.
std::vector<std::string> RunCombatScenario(uint32_t seed);

}  // namespace content
