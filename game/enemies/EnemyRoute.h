#pragma once
#include <vector>

#include "game/data/StageData.h"

namespace drennvale {

// The index a route goes on to from `currentPoint`: back to the current point's goTo while it has repeats
// left, counting one down in `currentWayPoint` and in the route, else the next index (past the last point
// once the route is over). A negative count never runs out, so such a jump back repeats for good.
int NextWayPointIndex(std::vector<EnemyWayPoint>& wayPoints, int currentPoint, EnemyWayPoint& currentWayPoint);

}  // namespace drennvale
