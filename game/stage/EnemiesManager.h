#pragma once
#include <vector>

#include "game/core/singletons/SceneInstance.h"
#include "game/data/StageData.h"
#include "game/enemies/CEnemyHealth.h"

namespace drennvale {

// The stage's enemy spawners with the enemies each keeps alive.
class EnemiesManager : public SceneInstance<EnemiesManager> {
public:
    struct EnemySpawner {
        std::vector<engine::Ref<CEnemyHealth>> alive;  // spawned and not yet seen dead
        StageEnemyData stageEnemyData;
    };

    std::vector<EnemySpawner> spawner;  // the current stage's, in entry order

    // `action(CEnemyHealth*)` for every alive enemy of the non-cinematic spawners, in order.
    template <class Action>
    void ForEachAlive(Action&& action) const {
        for (const EnemySpawner& s : spawner) {
            if (s.stageEnemyData.isCinematic) continue;
            for (const engine::Ref<CEnemyHealth>& enemy : s.alive)
                if (CEnemyHealth* live = enemy.get()) action(live);
        }
    }
};

}  // namespace drennvale
