#pragma once
#include <string>
#include <string_view>

#include "game/data/Enums.h"

namespace content {

// The stage's projectile pools (a BallisticManager with one pool per kind) and effect pools (a VfxManager
// with one pool per effect kind, shell casings included).
inline constexpr std::string_view kBallisticsTemplate = "_Ballistics";
inline constexpr std::string_view kVfxTemplate = "_Vfx";
inline constexpr std::string_view kHealVfxTemplate = "Vfx/Heal";

// "Projectiles/<kind name>", e.g. "Projectiles/Missile".
std::string ProjectileTemplatePath(drennvale::BulletType type);
// Items per pool of the kind.
int ProjectilePoolSize(drennvale::BulletType type);

// Registers one template per flying projectile kind, the two pool trees and the heal effect.
void RegisterProjectileTemplates();

}  // namespace content
