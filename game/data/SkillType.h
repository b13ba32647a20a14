#pragma once

namespace drennvale {

// The skill kinds; a kind's value indexes the profile's skill levels and the skills table.
enum class SkillType : int {
    None = -1,
    Vitality = 0,  // hit points
    Lethal = 1,    // damage points
    Healer = 2,
    Protection = 3,
    Athletic = 4,  // fire rate, percent
    Regenerate = 5,
    Berserker = 6,  // percent of the equipment stats
    Benefits = 7,
    Initial_Powerup = 8,
};

}  // namespace drennvale
