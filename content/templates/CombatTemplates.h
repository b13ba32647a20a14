#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Enums.h"

namespace content {

// Template paths of the combat core.
inline constexpr std::string_view kPlayerTemplate = "Player";
inline constexpr std::string_view kCameraRigTemplate = "CameraRig";
inline constexpr std::string_view kDummyTemplate = "Dummy";

// States of the player's animation controller. The reload clip lasts kPlayerReloadClipLength seconds at
// "ReloadSpeed" 1 and calls "EndReloadWeapon" at its end.
inline constexpr std::string_view kPlayerLocomotionState = "Locomotion";
inline constexpr std::string_view kPlayerCoverState = "Cover";
inline constexpr std::string_view kPlayerAimState = "Aim";
inline constexpr std::string_view kPlayerAimBlockedState = "AimBlocked";
inline constexpr std::string_view kPlayerShootState = "Shoot";
inline constexpr std::string_view kPlayerReloadState = "Reload";
inline constexpr std::string_view kPlayerChangeWeaponState = "ChangeWeapon";
inline constexpr std::string_view kPlayerDeathState = "Death";
inline constexpr float kPlayerReloadClipLength = 1.0f;

// The shield bubble's shader and its brightness at rest.
inline constexpr std::string_view kShieldShader = "Drennvale/ShieldBubble";
inline constexpr float kShieldBrightness = 1.5f;

// "Weapons/<type name>", e.g. "Weapons/Pistol".
std::string WeaponTemplatePath(drennvale::WeaponType type);

// The avatar models of the sample items, by the names their definitions give ("model_weapon_ak47", ...).
// A weapon's model is built like its stage weapon, so the dressed hand and the carried gun coincide.
const std::vector<std::string>& ItemModelTemplates();

// Registers the player, the camera rig, the practice dummy, one weapon template per weapon type and the
// items' avatar models.
void RegisterCombatTemplates();

}  // namespace content
