#pragma once
#include "game/enemies/EnemyControllerBase.h"

namespace drennvale {

// The soldier's controller: an enemy on foot following its route of way points.
class CEnemyController : public EnemyControllerBase {
public:
    bool aimAtBone = false;     // the spine aims at the player's bone target
    float rotationSpeed = 8;

    bool Aiming() const override { return aiming; }
    bool AimAtBone() const override { return aimAtBone; }
    float RotationSpeed() const override { return rotationSpeed; }
    void SetEnemyData(const StageEnemyData& enemyData) override;

protected:
    bool aiming = false;
};

}  // namespace drennvale
