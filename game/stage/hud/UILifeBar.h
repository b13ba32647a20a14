#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

class CEnemyHealth;
class CPlayerHealth;

// A life bar: the player's, or an enemy's above its head.
class UILifeBar : public engine::Kestrane {
public:
    engine::Ref<CPlayerHealth> player;
    engine::Ref<CEnemyHealth> enemy;
    float maxHp = 1;

    float hp() const { return m_Hp; }
    void SetHp(float value) { m_Hp = value; }

    // Follows the run's player again (after a revive or a raise of the maximum).
    void RegisterPlayer();
    // Follows an enemy from its current health; activates the bar.
    void RegisterEnemy(CEnemyHealth* health);
    void DeregisterEnemy();

private:
    float m_Hp = 0;
};

}  // namespace drennvale
