#include "game/enemies/CEnemyController.h"

namespace drennvale {

void CEnemyController::SetEnemyData(const StageEnemyData& enemyData) {
    SetComponents();
    aiming = false;
    SetupWeapons();
    StartRoute(enemyData, true);
    SetNextShootTime();
    ToggleCinematic(enemyData.isCinematic);
}

}  // namespace drennvale
