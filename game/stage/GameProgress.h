#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/Enums.h"

namespace drennvale {

// The run's progress kept across its stages.
class GameProgress {
public:
    // The type of the enemy that killed the player last.
    static inline EnemyType killer = EnemyType::None;
    // Enemies killed in the run.
    static inline int kills = 0;
    static constexpr int kBlueprintTypes = 5;  // weapon, armor, helmet, backpack, tech
    static inline int SC = 0;
    static inline int xp = 0;
    static inline std::array<int, kBlueprintTypes> BP{};
    static inline int hearts = 0;
    // Item ids picked up in the run, in pick-up order.
    static inline std::vector<std::string> collectedItems;

    // Stores the run at `stage`.
    static void SaveGame(int stage);
    // Forgets the saved run (preference "saved_game").
    static void DeleteSavedGame();
};

}  // namespace drennvale
