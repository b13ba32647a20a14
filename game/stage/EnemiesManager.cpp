/*
 * Paces the enemies of a stage. CreateSpawners turns each stage entry into a spawner, and the
 * per-frame Update lets every spawner move its dead aside and then bring in at most one enemy from
 * the pool. The spawners share totalAlive, which Spawn raises and the spawner's Update lowers, so
 * an entry can hold back while the whole stage is full. Cinematic entries stay out of that count.
 */
#include "game/stage/EnemiesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/data/AssetManager.h"
#include "game/stage/EnemiesPool.h"
#include "game/stage/StageManager.h"

namespace drennvale {

void EnemiesManager::Update() {
    // By index: a spawn may run code that reads the list, never code that resizes it mid-walk.
    for (size_t i = 0; i < spawner.size(); ++i) spawner[i].Update(*this);
}

// The returned number is what the entries plan, not what has appeared: entries of 5 and 3 plus a
// cinematic one of 2 give 8.
int EnemiesManager::CreateSpawners(const std::vector<StageEnemyData>& enemies) {
    spawner.clear();
    int count = 0;
    const float now = engine::Time::time();
    for (const StageEnemyData& entry : enemies) {
        EnemySpawner& added = spawner.emplace_back();
        added.stageEnemyData = entry;
        added.spawnDelay = now + entry.firstSpawnDelay;
        added.alive.reserve(static_cast<size_t>(std::max(0, entry.maxAliveUnits)));
        added.dead.reserve(static_cast<size_t>(std::max(0, entry.spawnCount)));
        if (const char* reason = entry.spawnCount > 0 ? CannotSpawn(entry) : nullptr) {
            engine::Log::Error("EnemiesManager> an entry of ", entry.spawnCount, " ", ToString(entry.eType), " ",
                               reason, "; skipped");
            // The skipped spawner stays in the list with nothing remaining and nobody alive, so
            // its Update returns at once.
            continue;
        }
        added.remainingCount = std::max(0, entry.spawnCount);
        if (!entry.isCinematic) count += added.remainingCount;
        // An entry without a first delay spawns its first enemy while the stage loads.
        spawner.back().Update(*this);
    }
    return count;
}

// The first failed check gives the reason, worded to finish the log line in CreateSpawners. The
// override is looked up under the same chapter the pool uses when it hands the enemy out.
const char* EnemiesManager::CannotSpawn(const StageEnemyData& entry) const {
    const EnemiesPool* enemies = pool.get();
    if (!enemies || !enemies->HasPool(entry.eType)) return "has no pool";
    if (entry.wayPoints.empty()) return "has no way point";
    if (entry.maxAliveUnits <= 0) return "allows no enemy alive";
    if (!entry.enemyDataOverride.empty()) {
        const StageManager* stages = StageManager::Instance();
        if (!AssetManager::Instance()->GetEnemyData(stages ? stages->currentChapter : 0, entry.enemyDataOverride))
            return "names an override without definition";
    }
    return nullptr;
}

void EnemiesManager::EnemySpawner::Update(EnemiesManager& manager) {
    if (remainingCount <= 0 && alive.empty()) return;
    if (engine::Time::time() < spawnDelay) return;
    const bool counted = !stageEnemyData.isCinematic;
    for (auto it = alive.begin(); it != alive.end();) {
        const CEnemyHealth* enemy = it->get();
        // An enemy object destroyed under the pool is as good as dead.
        if (!enemy || enemy->dead) {
            dead.push_back(*it);
            it = alive.erase(it);
            if (counted) --manager.totalAlive;
        } else {
            ++it;
        }
    }
    const int aliveCount = static_cast<int>(alive.size());
    // Falling below the minimum overrides the timer: with a minimum of 2 and one alive, the next
    // spawn is due at once. Neither maximum gives way to it, and a stage cap of 0 means no cap.
    const bool due = engine::Time::time() > nextSpawnTime || aliveCount < stageEnemyData.minAliveUnits;
    const bool room = aliveCount < stageEnemyData.maxAliveUnits;
    const int stageCap = stageEnemyData.maxAliveUnitsInStage;
    if (due && room && (stageCap == 0 || manager.totalAlive < stageCap)) Spawn(manager);
}

// The count and the timer change only after an enemy is really there, so a failed attempt uses up
// nothing and a later Update tries again.
void EnemiesManager::EnemySpawner::Spawn(EnemiesManager& manager) {
    if (remainingCount <= 0 || stageEnemyData.wayPoints.empty()) return;
    EnemiesPool* enemies = manager.pool.get();
    if (!enemies) return;
    const EnemyWayPoint& first = stageEnemyData.wayPoints.front();
    const engine::Quaternion rotation = engine::Quaternion::Euler(first.rotation);
    PoolItem* item = enemies->OnShowPoolItem(stageEnemyData.eType, first.position, rotation, stageEnemyData);
    CEnemyHealth* health = item ? item->GetComponent<CEnemyHealth>() : nullptr;
    if (!health) {
        engine::Log::Error("EnemiesManager> no ", ToString(stageEnemyData.eType), " could be spawned");
        return;
    }
    alive.emplace_back(health);
    --remainingCount;
    nextSpawnTime = engine::Time::time() + stageEnemyData.timeBetweenSpawns;
    if (!stageEnemyData.isCinematic) ++manager.totalAlive;
}

void EnemiesManager::OnKillAllEnemies() {
    for (EnemySpawner& s : spawner) {
        if (s.stageEnemyData.isCinematic) continue;
        // A copy: a kill may make a spawner's list change under the walk.
        const std::vector<engine::Ref<CEnemyHealth>> alive = s.alive;
        // An enemy that died since the last Update is still listed as alive, so its flag is
        // checked before the kill.
        for (const engine::Ref<CEnemyHealth>& enemy : alive)
            if (CEnemyHealth* live = enemy.get(); live && !live->dead) live->Kill();
    }
}

// Dead enemies are hidden too, and totalAlive returns to zero with the lists it counts, or the
// next stage's cap would start partly used.
void EnemiesManager::HideAllEnemies() {
    for (EnemySpawner& s : spawner) {
        for (const engine::Ref<CEnemyHealth>& enemy : s.alive)
            if (CEnemyHealth* e = enemy.get()) e->gameObject()->SetActive(false);
        for (const engine::Ref<CEnemyHealth>& enemy : s.dead)
            if (CEnemyHealth* e = enemy.get()) e->gameObject()->SetActive(false);
        s.alive.clear();
        s.dead.clear();
        s.remainingCount = 0;
    }
    spawner.clear();
    totalAlive = 0;
}

bool EnemiesManager::IsCinematic(const CEnemyHealth* enemy) const {
    // The cast only serves to build a reference to compare with. Both lists are searched, since a
    // death may be reported before or after Update has moved the enemy.
    const engine::Ref<CEnemyHealth> ref(const_cast<CEnemyHealth*>(enemy));
    for (const EnemySpawner& s : spawner) {
        if (!s.stageEnemyData.isCinematic) continue;
        if (std::find(s.alive.begin(), s.alive.end(), ref) != s.alive.end()) return true;
        if (std::find(s.dead.begin(), s.dead.end(), ref) != s.dead.end()) return true;
    }
    return false;
}

}  // namespace drennvale
