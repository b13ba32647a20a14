#pragma once
#include <string>
#include <string_view>

#include "game/data/Enums.h"

namespace content {

// Template paths of the combat core.
inline constexpr std::string_view kPlayerTemplate = "Player";
inline constexpr std::string_view kCameraRigTemplate = "CameraRig";
inline constexpr std::string_view kDummyTemplate = "Dummy";

// "Weapons/<type name>", e.g. "Weapons/Pistol".
std::string WeaponTemplatePath(drennvale::WeaponType type);

// Registers the player, the camera rig, the practice dummy and one weapon template per weapon type.
void RegisterCombatTemplates();

}  // namespace content
