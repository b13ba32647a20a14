#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"

namespace engine {
class Transform;
}

namespace drennvale {

// The damage an enemy projectile carries to the player; filled by the shooter at each shot.
class CHazardDamage : public engine::Kestrane {
public:
    int _hazardDamage = 0;
    EnemyType enemyType = EnemyType::None;
    engine::Ref<engine::Transform> enemyTransform;

    int GetHazardDamage() const { return _hazardDamage; }
};

}  // namespace drennvale
