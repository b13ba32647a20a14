#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Builds the combat arena with the projectile and effect pools, the sound services and the in-stage popup
// manager into the scene being built, registering the templates it needs.
void BuildCombatStage();

// A headless combat run in the test arena, deterministic for a seed: the player runs to cover, a scripted
// drag aims at a practice dummy, holding fire kills it, a scripted enemy projectile hurts the player only
// while aiming, and the player's death asks for the revive popup. Returns what happened, one line each.
std::vector<std::string> RunCombatScenario(uint32_t seed);

}  // namespace content
