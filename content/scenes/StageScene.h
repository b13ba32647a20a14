#pragma once
#include <string_view>

namespace content {

// The stage scene "game": the player and camera rig, the run's managers (stage manager, run state, enemy
// spawners and pools, colliders, barrels, targets, drops, abilities), the projectile and effect pools,
// the in-stage popups, the screen fade and the HUD. Registers the templates it needs.
void BuildStageScene();

inline constexpr std::string_view kStageScene = "game";
inline constexpr int kStageSceneIndex = 2;
// Registers BuildStageScene under its name and build index.
void RegisterStageScene();

// Boxes in the stage's collider pool: more than any shipped layout places.
inline constexpr int kStageColliders = 64;

}  // namespace content
