#pragma once
#include <memory>

#include "engine/world/Component.h"
#include "game/data/EnemyData.h"
#include "game/data/Enums.h"

namespace drennvale {

// An enemy's identity: its kind (set on the template) and the definition in force for this spawn.
class CEnemy : public engine::Kestrane {
public:
    EnemyType eType = EnemyType::None;
    std::shared_ptr<const EnemyData> enemyData;

    void Setup(std::shared_ptr<const EnemyData> data) { enemyData = std::move(data); }
};

}  // namespace drennvale
