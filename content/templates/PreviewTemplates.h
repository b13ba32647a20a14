#pragma once
#include <string>

#include "game/data/Enums.h"

namespace content {

// "Previews/<kind name>", e.g. "Previews/Soldier": the level-design preview of an enemy kind.
std::string PreviewTemplatePath(drennvale::EnemyType type);
// Whether the kind has a preview template (the soldiers, the vehicles and the turret).
bool HasPreviewTemplate(drennvale::EnemyType type);

// Registers one preview template per kind that has one: soldiers carry the soldier preview with a parachute
// and a life bar, vehicles and the turret the vehicle preview with their turret part. Safe to call more than
// once.
void RegisterPreviewTemplates();

}  // namespace content
