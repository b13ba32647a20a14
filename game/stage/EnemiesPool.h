#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/template/Templates.h"
#include "game/core/pools/AutoPool.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/Enums.h"
#include "game/data/StageData.h"

namespace drennvale {

// One growable pool of enemies per kind, made ahead of play; every enemy handed out is prepared for its
// stage entry.
class EnemiesPool : public SceneInstance<EnemiesPool> {
public:
    struct EnemyPoolInfo {
        engine::TemplateHandle prefab;
        int prewarmCount = 0;
        EnemyType type = EnemyType::None;
    };

    std::vector<EnemyPoolInfo> enemiesPool;
    std::map<EnemyType, std::unique_ptr<AutoPool>> pools;

    void Awake() override;

    bool HasPool(EnemyType type) const { return pools.count(type) != 0; }
    // A placed, revived enemy given the entry's definition and route; none (logged) without a pool.
    PoolItem* OnShowPoolItem(EnemyType eType, const engine::Vector3& pos, const engine::Quaternion& rot,
                             const StageEnemyData& enemyData);
};

}  // namespace drennvale
