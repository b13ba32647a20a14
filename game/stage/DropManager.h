#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/stage/Drop.h"

namespace drennvale {

class DropsPool;

// The stage's drops of defeated enemies: short bursts from four ring pools that fly up and out, fall to
// the floor and lie there until the stage's last enemy is dead, then fly to the player.
class DropManager : public SceneInstance<DropManager> {
public:
    engine::Ref<DropsPool> poolXP;
    engine::Ref<DropsPool> poolBlueprints;
    engine::Ref<DropsPool> poolItems;
    engine::Ref<DropsPool> poolHearts;
    float sideForce = 1.1f;           // horizontal spread of the spawn burst
    float upForce = 10;               // upward speed at spawn
    float attractionSpeed = 3;        // how fast a flying drop turns toward the player
    float attractionWaitTime = 0.6f;  // seconds on the floor before a drop may fly
    float floorY = 0.05f;             // floor height where no ground is found
    float gravity = -38;              // added to the vertical speed per second while falling
    float animSpeed = 2.5f;           // factor on every drop movement
    float dropInterval = 0.019f;      // seconds between two drops of one burst
    int xpDropCount = 4;              // experience drops per kill
    // Every drop shown since the list was last cleared (a pick-up does not shorten it).
    std::vector<engine::Ref<Drop>> alive;

    DropManager() { alive.reserve(50); }

    // A burst of xpDropCount experience drops; `xp` is not used (each drop's worth is taken at pick-up).
    void OnStartSpawnXP(float xp, const engine::Vector3& position, float delay);
    // None for a loaded profile that owns no item (no blueprints before the first item).
    void OnSpawnBlueprint(const engine::Vector3& position, float delay);
    void OnSpawnWeapon(const engine::Vector3& position, float delay);
    void OnSpawnHeart(const engine::Vector3& position, float delay, bool isBoss);

    // The tuning's heart heal plus the Healer skill, raised by the run's heart ability.
    int GetHeartHealAmount() const;
    // Puts every drop away and drops the bursts still waiting: no drop outlives its run.
    void DisableAllDrops();
    void MarkPicked(Drop* /*drop*/) {}

    // Drops of a kind shown and not yet collected.
    int CountActive(DropType type) const;

private:
    DropsPool* PoolOf(DropType type) const;
    void Spawn(DropType type, int count, const engine::Vector3& position, float delay);
    engine::Routine SpawnBurst(DropType type, int count, engine::Vector3 position, float delay);
};

}  // namespace drennvale
