#pragma once
#include <string>

#include "game/data/EnumNames.h"

namespace drennvale {

// The menu's screens. Scene data stores and compares these values, so they are fixed.
enum class ScreenType {
    None = -1,
    Store = 0,
    Equip = 1,
    Maps = 2,
    Skills = 3,
    Settings = 4,
    Fuse = 5,
    StageRewards = 6
};

inline std::string ToString(ScreenType type) {
    static constexpr std::pair<ScreenType, std::string_view> kNames[] = {
        {ScreenType::None, "None"},     {ScreenType::Store, "Store"},
        {ScreenType::Equip, "Equip"},   {ScreenType::Maps, "Maps"},
        {ScreenType::Skills, "Skills"}, {ScreenType::Settings, "Settings"},
        {ScreenType::Fuse, "Fuse"},     {ScreenType::StageRewards, "StageRewards"}};
    return EnumName(type, kNames);
}

}  // namespace drennvale
