#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/Enums.h"
#include "game/data/JsonMath.h"

namespace drennvale {

// One point of an enemy's route.
struct EnemyWayPoint {
    enum class MovementType : int { None = 0, Walk = 1, Run = 2, Crouch = 3, Roll = 4, Climb = 5, Crawl = 6, Jump = 7 };
    enum class PoseType : int { None = 0, Standing = 1, Crouching = 2, Crawling = 3 };

    JsonVector3 position;
    JsonVector3 rotation;  // facing at the point, Euler degrees
    JsonVector3 attackRelativePosition;
    PoseType idleMode = PoseType::None;
    MovementType reachMode = MovementType::None;
    PoseType shootMode = PoseType::None;  // None: no attack at this point
    bool shootAndMove = false;
    bool rollToShoot = false;
    int repeatCount = 0;  // how many more times the route jumps back to goTo from here
    int goTo = 0;
    JsonVector2 waitTime;  // drawn between x and y seconds

    engine::Vector3 AttackPosition() const { return position + attackRelativePosition; }

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("position", &EnemyWayPoint::position),
            engine::Field("rotation", &EnemyWayPoint::rotation),
            engine::Field("attackRelativePosition", &EnemyWayPoint::attackRelativePosition),
            engine::Field("idleMode", &EnemyWayPoint::idleMode),
            engine::Field("reachMode", &EnemyWayPoint::reachMode),
            engine::Field("shootMode", &EnemyWayPoint::shootMode),
            engine::Field("shootAndMove", &EnemyWayPoint::shootAndMove),
            engine::Field("rollToShoot", &EnemyWayPoint::rollToShoot),
            engine::Field("repeatCount", &EnemyWayPoint::repeatCount),
            engine::Field("goTo", &EnemyWayPoint::goTo),
            engine::Field("waitTime", &EnemyWayPoint::waitTime),
        };
    }
};

// One enemy entry of a stage.
struct StageEnemyData {
    EnemyType eType = EnemyType::None;
    float useParachute = 0;  // chance in [0, 1] that a spawned enemy arrives by parachute
    std::vector<EnemyWayPoint> wayPoints;
    int spawnCount = 0;  // enemies spawned by the entry in all
    int minAliveUnits = 0;
    int maxAliveUnits = 0;
    float timeBetweenSpawns = 0;
    float firstSpawnDelay = 0;
    int maxAliveUnitsInStage = 0;  // 0: no stage-wide limit
    bool disableHurtAnimation = false;
    std::string enemyDataOverride;  // name of the enemy definition to use instead (empty: none)
    bool isCinematic = false;       // staged; does not count towards the stage's enemies

    // One uniform draw of the engine's Random in [0, 1]: true when below useParachute.
    bool UseParachute() const;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("eType", &StageEnemyData::eType),
            engine::Field("useParachute", &StageEnemyData::useParachute),
            engine::Field("wayPoints", &StageEnemyData::wayPoints),
            engine::Field("spawnCount", &StageEnemyData::spawnCount),
            engine::Field("minAliveUnits", &StageEnemyData::minAliveUnits),
            engine::Field("maxAliveUnits", &StageEnemyData::maxAliveUnits),
            engine::Field("timeBetweenSpawns", &StageEnemyData::timeBetweenSpawns),
            engine::Field("firstSpawnDelay", &StageEnemyData::firstSpawnDelay),
            engine::Field("maxAliveUnitsInStage", &StageEnemyData::maxAliveUnitsInStage),
            engine::Field("disableHurtAnimation", &StageEnemyData::disableHurtAnimation),
            engine::Field("enemyDataOverride", &StageEnemyData::enemyDataOverride),
            engine::Field("isCinematic", &StageEnemyData::isCinematic),
        };
    }
};

struct StagePlayerData {
    JsonVector3 pos;
    JsonVector3 rot;  // Euler degrees

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("pos", &StagePlayerData::pos), engine::Field("rot", &StagePlayerData::rot)};
    }
};

// A box placed in the arena; `cover` marks the ones the player hides behind.
struct ColliderData {
    JsonVector3 position;
    JsonVector3 rotation;
    JsonVector3 size;
    bool cover = false;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("position", &ColliderData::position),
            engine::Field("rotation", &ColliderData::rotation),
            engine::Field("size", &ColliderData::size),
            engine::Field("cover", &ColliderData::cover),
        };
    }
};

// A placed object (a barrel, a target).
struct GenericObjectData {
    JsonVector3 position;
    JsonVector3 rotation;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("position", &GenericObjectData::position),
                          engine::Field("rotation", &GenericObjectData::rotation)};
    }
};

// One stage layout. Characters 5 and 6 of its name are the two-digit stage index ("stage03", "stage03b").
class StageData {
public:
    std::string name;

    StagePlayerData playerData;
    std::vector<StageEnemyData> enemiesData;
    std::vector<ColliderData> colliderData;
    std::vector<GenericObjectData> barrelData;
    std::vector<GenericObjectData> targetData;

    // Overwrites the fields the JSON text names. Malformed text or a wrong type is logged and changes nothing.
    bool FromJson(std::string_view json);
    std::string ToJson() const;

    // Enemies per kind name in lower case ("soldier"), summing spawnCount over the entries that are not
    // cinematic.
    std::map<std::string, int> TotalEnemies() const;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("playerData", &StageData::playerData),
            engine::Field("enemiesData", &StageData::enemiesData),
            engine::Field("colliderData", &StageData::colliderData),
            engine::Field("barrelData", &StageData::barrelData),
            engine::Field("targetData", &StageData::targetData),
        };
    }
};

}  // namespace drennvale
