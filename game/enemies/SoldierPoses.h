#pragma once
#include "engine/math/Vector3.h"
#include "game/data/StageData.h"

namespace drennvale {

// The pose tables and the jump of an enemy on foot, shared by the soldier and its preview.
namespace SoldierPoses {

using MovementType = EnemyWayPoint::MovementType;
using PoseType = EnemyWayPoint::PoseType;

// The soldier's paces, units per second.
struct Paces {
    float walk = 4;
    float run = 6;
    float prone = 3;
    float clim = 2;
    float roll = 2;
};

// "Posture" of a pose: 0 standing, 0.5 crouching, 1 crawling; a value outside the table keeps `current`.
float Posture(PoseType mode, float current);

// What a way of moving sets: the posture (None keeps the current one), the "Speed" value and whether it
// is a climb.
struct MovementRow {
    float posture = 0;
    bool keepsPosture = false;
    float speed = 0;
    bool climbing = false;
};
MovementRow Movement(MovementType mode);

// The pace along the route by the way a point is reached.
float MoveSpeed(MovementType mode, const Paces& paces);
// The pace of the way to an attack position and back: a roll's when the point rolls to shoot, else the
// attack pose's.
float ApproachSpeed(PoseType shootMode, bool rollToShoot, const Paces& paces);

// The start velocity of a ballistic flight under `gravity` that covers `offset` in `duration` seconds
// (none for a flight of no time).
engine::Vector3 JumpVelocity(const engine::Vector3& offset, float duration, float gravity);

}  // namespace SoldierPoses
}  // namespace drennvale
