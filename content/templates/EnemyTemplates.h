#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Enums.h"

namespace engine {
class AnimatorController;
}

namespace content {

// The laser of a fast-bullet weapon's tell, the run's freeze effect on enemies and a vehicle's wreck.
inline constexpr std::string_view kEnemyLaserTemplate = "Enemies/Laser";
inline constexpr std::string_view kFreezeVfxTemplate = "Vfx/Freeze";
inline constexpr std::string_view kWreckVfxTemplate = "Vfx/Wreck";

// "Enemies/<kind name>", e.g. "Enemies/Soldier".
std::string EnemyTemplatePath(drennvale::EnemyType type);
// Every kind with a template, in kind order.
const std::vector<drennvale::EnemyType>& EnemyTemplateKinds();

// The animation of an enemy on foot of that kind: the soldier's names, with the swing's end and the flame's
// bool for the kinds that carry them.
std::shared_ptr<const engine::AnimatorController> SoldierAnimatorController(drennvale::EnemyType type);

// Registers one template per enemy kind of the shipped content, and the laser, freeze and wreck effects.
void RegisterEnemyTemplates();

}  // namespace content
