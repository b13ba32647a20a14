#pragma once
#include <map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/combat/BulletPool.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/data/Enums.h"

namespace drennvale {

class PoolItem;

// Owns one fixed pool per projectile kind and hands projectiles out by kind.
class BallisticManager : public AutoSingleton<BallisticManager> {
public:
    std::map<BulletType, engine::Ref<BulletPool>> pools;

    // Registers every projectile pool below this object; a later pool of a kind replaces an earlier one.
    void Awake() override;

    // The next projectile of that kind, placed, turned, parented when a parent is given, then activated;
    // none when no pool serves the kind.
    PoolItem* OnShowPoolItem(BulletType bType, const engine::Vector3& position, const engine::Quaternion& rotation,
                             engine::Transform* parent = nullptr);
    // The kind's firing sound at a world position, when a pool serves the kind and it is not silent.
    void PlaySfx(BulletType bType, const engine::Vector3& position) const;
    // Deactivates every projectile of every pool (stage changes).
    void HideAll();

    BulletPool* PoolOf(BulletType bType) const;
};

}  // namespace drennvale
