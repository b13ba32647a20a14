#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/StageData.h"
#include "game/enemies/CEnemyHealth.h"

namespace drennvale {

class EnemiesPool;

// The stage's enemy spawners: each brings one stage entry's enemies in over time under the entry's pacing
// rules and tracks which of them are alive or dead.
class EnemiesManager : public SceneInstance<EnemiesManager> {
public:
    class EnemySpawner {
    public:
        std::vector<engine::Ref<CEnemyHealth>> alive;  // spawned and not yet seen dead
        std::vector<engine::Ref<CEnemyHealth>> dead;   // spawned and seen dead
        int remainingCount = 0;                        // still to spawn
        StageEnemyData stageEnemyData;
        float nextSpawnTime = 0;  // game time after which the next spawn is due
        float spawnDelay = 0;     // game time before which the spawner does nothing

        // Moves the dead out of `alive` and spawns at most one enemy when the entry's rules allow it.
        void Update(EnemiesManager& manager);

    private:
        void Spawn(EnemiesManager& manager);
    };

    engine::Ref<EnemiesPool> pool;
    std::vector<EnemySpawner> spawner;  // the current stage's, in entry order
    int totalAlive = 0;                 // alive enemies of the non-cinematic spawners

    EnemiesManager() { spawner.reserve(16); }

    void Update() override;

    // Replaces the spawners with one per entry and returns the enemies to defeat (cinematic entries not
    // counted). An entry that cannot spawn (no pool for its kind, no way point, no room for one alive, an
    // unknown override) is logged and left out, so the stage can still be cleared.
    int CreateSpawners(const std::vector<StageEnemyData>& enemies);

    // `action(CEnemyHealth*)` for every alive enemy of the non-cinematic spawners, in order.
    template <class Action>
    void ForEachAlive(Action&& action) const {
        for (const EnemySpawner& s : spawner) {
            if (s.stageEnemyData.isCinematic) continue;
            for (const engine::Ref<CEnemyHealth>& enemy : s.alive)
                if (CEnemyHealth* live = enemy.get()) action(live);
        }
    }

    // Kills the alive enemies of the non-cinematic spawners (a developer control).
    void OnKillAllEnemies();
    // Deactivates every enemy of the stage and drops the spawners.
    void HideAllEnemies();

    // Whether the enemy came from a cinematic entry of this stage.
    bool IsCinematic(const CEnemyHealth* enemy) const;

private:
    // Why the entry cannot spawn; null when it can.
    const char* CannotSpawn(const StageEnemyData& entry) const;
};

}  // namespace drennvale
