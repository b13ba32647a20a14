#pragma once
#include <string_view>

namespace drennvale {

// The order in which the menus list item ids (the inventory of the equipment and fusion screens). Fixed,
// whatever the device's language, and close to a dictionary's: letters compare without their case first
// ("Weapon_b" after "weapon_a", although byte order puts every capital before every small letter); ids equal
// but for case put the small letter first at the first position where they differ ("weapon" before
// "Weapon"). Every other byte compares by its value; only ASCII letters fold.
int CompareItemIds(std::string_view a, std::string_view b);
inline bool ItemIdLess(std::string_view a, std::string_view b) { return CompareItemIds(a, b) < 0; }

}  // namespace drennvale
