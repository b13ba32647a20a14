/*
 * Picks the next route index; a goTo outside the route is ignored and the route simply goes on.
 */
#include "game/enemies/EnemyRoute.h"

namespace drennvale {

int NextWayPointIndex(std::vector<EnemyWayPoint>& wayPoints, int currentPoint, EnemyWayPoint& currentWayPoint) {
    const int count = static_cast<int>(wayPoints.size());
    if (currentWayPoint.repeatCount != 0 && currentWayPoint.goTo >= 0 && currentWayPoint.goTo < count &&
        currentPoint >= 0 && currentPoint < count) {
        currentWayPoint.repeatCount -= 1;
        // Stored in the route too, so a later visit reloads the lowered count: repeatCount 2 at
        // point 3 jumps back twice, then leads to 4.
        wayPoints[static_cast<size_t>(currentPoint)] = currentWayPoint;
        return currentWayPoint.goTo;
    }
    return currentPoint + 1;
}

}  // namespace drennvale
