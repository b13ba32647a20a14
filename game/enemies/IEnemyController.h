#pragma once
#include "game/data/StageData.h"

namespace drennvale {

// The one controller of an enemy: movement, route and attack timing.
class IEnemyController {
public:
    virtual ~IEnemyController() = default;

    // Turned toward the player in the current frame.
    virtual bool Aiming() const = 0;
    // The spine aims at the player's bone target rather than at the player's aim point.
    virtual bool AimAtBone() const = 0;
    // Rate of the spine's turn.
    virtual float RotationSpeed() const = 0;
    // Restarts the enemy from a stage entry.
    virtual void SetEnemyData(const StageEnemyData& enemyData) = 0;
};

}  // namespace drennvale
