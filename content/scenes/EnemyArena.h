#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/data/EnemyData.h"
#include "game/data/Enums.h"
#include "game/data/StageData.h"

namespace drennvale {
class CEnemyHealth;
}

namespace content {

// Builds the combat stage (arena, pools, sound, popups) with what enemies need beside it: the enemy
// templates, life bars, floating damage texts, the drop manager and the hit indicator. The player stands
// at the front start; nothing is spawned yet.
void BuildEnemyArena();

// Takes an enemy of the kind out as the stage's pools prepare one: placed at the route's first point and
// activated, the definition assigned (the kind's of `chapter` when none is given), revived, the entry's
// hurt flag copied, its controller started on the entry, and listed with the stage's enemies. Null, with
// the error logged, for a kind without a template.
drennvale::CEnemyHealth* SpawnEnemy(drennvale::EnemyType type, const drennvale::StageEnemyData& entry, int chapter = 0,
                                    std::shared_ptr<const drennvale::EnemyData> definition = nullptr);

// The chapter of the shipped content that first defines the kind; -1 when none does.
int ShippedChapterOf(drennvale::EnemyType type);

// One enemy of every kind of the shipped content, each on a route of its own toward the player standing at
// `playerAt`: soldiers to their posts, the flamer and the brute up to the cover, the vehicles and flyers
// on loops, the turret on its mount. In kind order.
std::vector<drennvale::CEnemyHealth*> SpawnArenaEnemies(const engine::Vector3& playerAt);

}  // namespace content
