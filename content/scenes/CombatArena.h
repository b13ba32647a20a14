#pragma once
#include <string_view>

#include "engine/math/Vector3.h"

namespace content {

// The combat test arena: lanes side by side along x, each with a start point facing +z and what lies
// ahead of it.
namespace arena {
// A cover box straight ahead; its near face lies at z = kCoverFaceZ.
inline constexpr engine::Vector3 kStartFront{0.0f, 0.0f, 0.0f};
inline constexpr float kCoverFaceZ = 5.7f;
// A cover box turned by kAngledCoverYaw degrees about the vertical.
inline constexpr engine::Vector3 kStartAngled{10.0f, 0.0f, 0.0f};
inline constexpr float kAngledCoverYaw = 30.0f;
// A long cover met at kGlancingCoverYaw degrees.
inline constexpr engine::Vector3 kStartGlancing{40.0f, 0.0f, 0.0f};
inline constexpr float kGlancingCoverYaw = 85.0f;
// Invisible cover only (layer of invisible cover): no cover for the run.
inline constexpr engine::Vector3 kStartInvisible{-10.0f, 0.0f, 0.0f};
// A cover ahead and a wall behind the camera position, 1 unit behind the player's stop point.
inline constexpr engine::Vector3 kStartWall{-20.0f, 0.0f, 4.6f};
inline constexpr float kWallFaceZ = 4.35f;
// Nothing ahead at all.
inline constexpr engine::Vector3 kStartNoCover{30.0f, 0.0f, 0.0f};
// The practice dummies (damage receivers on the enemy layer) behind the front cover.
inline constexpr engine::Vector3 kDummyNear{0.0f, 0.0f, 12.0f};
inline constexpr engine::Vector3 kDummyFar{2.0f, 0.0f, 16.0f};
}  // namespace arena

// Builds the arena into the scene being built: ground, covers, walls, dummies, the player at the front
// start point, the camera rig, the run state, the HUD widgets and the aiming input. Registers the combat
// templates when they are not yet registered.
void BuildCombatArena();

inline constexpr std::string_view kCombatArenaScene = "CombatArena";
// Registers the arena with the scene manager under kCombatArenaScene (the stage indices 0-2 are taken).
void RegisterCombatArenaScene(int buildIndex);

}  // namespace content
