#pragma once
#include "game/data/Enums.h"

namespace drennvale {

// The run's progress kept across its stages.
class GameProgress {
public:
    // The type of the enemy that killed the player last.
    static inline EnemyType killer = EnemyType::None;

    // Forgets the saved run (preference "saved_game").
    static void DeleteSavedGame();
};

}  // namespace drennvale
