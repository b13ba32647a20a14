/*
 * Finds an enemy kind's pose set and figure colour by scanning enemyPoses from the front, so the
 * first of two entries for one kind wins.
 */
#include "game/stage/HelperManager.h"

namespace drennvale {

HelperEnemyPoses* HelperManager::GetEnemyPoseHelper(EnemyType enemyType) const {
    for (const EnemyPoses& entry : enemyPoses)
        if (entry.type == enemyType) return entry.poses.get();
    return enemyPoses.empty() ? nullptr : enemyPoses.front().poses.get();
}

engine::Color HelperManager::GetEnemyColor(EnemyType enemyType) const {
    for (const EnemyPoses& entry : enemyPoses)
        if (entry.type == enemyType) return entry.meshColor;
    return engine::Color::red;
}

}  // namespace drennvale
