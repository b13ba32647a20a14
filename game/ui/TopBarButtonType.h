/*
 * Identifies the four counters of the top bar by consecutive numbers from 0 and gives each its
 * name as text.
 */
#pragma once
#include <string>

#include "game/data/EnumNames.h"

namespace drennvale {

// The top bar's counters (also the currency kinds of the currency animations).
enum class TopBarButtonType { Level = 0, Energy = 1, SC = 2, HC = 3 };

// The names repeat the enumerators by hand, so renaming or adding a counter means changing this
// table too.
inline std::string ToString(TopBarButtonType type) {
    static constexpr std::pair<TopBarButtonType, std::string_view> kNames[] = {{TopBarButtonType::Level, "Level"},
                                                                               {TopBarButtonType::Energy, "Energy"},
                                                                               {TopBarButtonType::SC, "SC"},
                                                                               {TopBarButtonType::HC, "HC"}};
    return EnumName(type, kNames);
}

}  // namespace drennvale
