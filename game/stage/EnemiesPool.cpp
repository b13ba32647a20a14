/*
 * Keeps one growing pool per enemy kind and prepares each enemy for the stage entry it is handed
 * out for. Awake builds the pools from the configured list; OnShowPoolItem takes an item from the
 * matching pool and sets its definition, health and route anew. It must run after Awake, as until
 * then there is no pool to find.
 */
#include "game/stage/EnemiesPool.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/IEnemyController.h"
#include "game/stage/StageManager.h"

namespace drennvale {

void EnemiesPool::Awake() {
    SceneInstance<EnemiesPool>::Awake();
    pools.clear();
    engine::Ref<EnemiesPool> self = this;
    for (const EnemyPoolInfo& info : enemiesPool) {
        engine::TemplateHandle prefab = info.prefab;
        // The pool may call this long after Awake, so it holds its own copy of the prefab handle
        // and a checked reference to the owner; once the owner is gone it yields null.
        auto grow = [self, prefab]() -> PoolItem* {
            EnemiesPool* owner = self.get();
            if (!owner) return nullptr;
            engine::GameObject* enemy = engine::Instantiate(prefab, owner->transform());
            if (!enemy) return nullptr;
            enemy->transform()->SetParent(nullptr, true);
            return enemy->GetComponent<PoolItem>();
        };
        // A later entry of the same kind replaces the earlier one.
        pools[info.type] = std::make_unique<AutoPool>(grow, info.prewarmCount);
    }
}

PoolItem* EnemiesPool::OnShowPoolItem(EnemyType eType, const engine::Vector3& pos, const engine::Quaternion& rot,
                                      const StageEnemyData& enemyData) {
    auto found = pools.find(eType);
    if (found == pools.end()) {
        engine::Log::Error("EnemiesPool> no pool for ", ToString(eType));
        return nullptr;
    }
    PoolItem* item = found->second->OnShowPoolItem(pos, rot);
    if (!item) return nullptr;
    const StageManager* stages = StageManager::Instance();
    const int chapter = stages ? stages->currentChapter : 0;
    if (CEnemy* identity = item->GetComponent<CEnemy>()) {
        const AssetManager* assets = AssetManager::Instance();
        // Set on every use, since a recycled enemy may carry the override of its last entry. It
        // comes before Revive, so whatever that reads from the definition is current.
        identity->enemyData = enemyData.enemyDataOverride.empty()
                                  ? assets->GetEnemyData(chapter, identity->eType)
                                  : assets->GetEnemyData(chapter, enemyData.enemyDataOverride);
    }
    if (CEnemyHealth* health = item->GetComponent<CEnemyHealth>()) {
        health->Revive();
        health->disableHurtAnimation = enemyData.disableHurtAnimation;
    }
    if (IEnemyController* controller = item->GetComponent<IEnemyController>()) controller->SetEnemyData(enemyData);
    return item;
}

}  // namespace drennvale
