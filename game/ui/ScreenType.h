#pragma once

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

}  // namespace drennvale
