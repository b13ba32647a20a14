#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Builds the combat arena with the projectile and effect pools, the sound services and the in-stage popup
// manager into the scene being built, registering the templates it needs.
void BuildCombatStage();

// Gives the offline profile a sample kit from the shipped items, all equipped: the AK-47, the padded vest,
// the combat helmet, the tactical backpack and the blade module (the last tech slot stays empty).
void GiveSampleLoadout();

// A headless combat run in the test arena, deterministic for a seed: the player, dressed in the sample kit,
// starts with the revive shield's bubble shown, runs to cover, a scripted drag aims at a practice dummy,
// holding fire kills it, ducking reloads the rifle, the bubble hides when the shield ends, an enemy bullet
// is stopped by the cover and one hurts the aiming player, and the player's death asks for the revive
// popup. Returns what happened, one line each.
std::vector<std::string> RunCombatScenario(uint32_t seed);

}  // namespace content
