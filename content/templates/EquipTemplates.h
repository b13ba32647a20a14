#pragma once
#include <string_view>

namespace content {

// One owned item's button (UIEquipGearButton) with its icon, level, rarity paint and four markers
// (locked, selected, alert, upgrade); the equipment, fusion and reward interfaces make theirs from it.
inline constexpr std::string_view kGearButtonTemplate = "UI_EquipGearButton";
inline constexpr float kGearButtonSize = 200;
// A first-run call-to-action marker (UITutorialCTA) whose `container` is a pointing hand.
inline constexpr std::string_view kTutorialCTATemplate = "UI_TutorialCTA";

// Registers both; safe to call more than once.
void RegisterEquipTemplates();

}  // namespace content
