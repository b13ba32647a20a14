#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

class CPlayerHealth;

// A life bar: the player's, or an enemy's above its head.
class UILifeBar : public engine::Kestrane {
public:
    engine::Ref<CPlayerHealth> player;
    int maxHp = 0;

    int hp() const { return m_Hp; }
    void SetHp(int value) { m_Hp = value; }

    // Follows the run's player again (after a revive or a raise of the maximum).
    void RegisterPlayer();

private:
    int m_Hp = 0;
};

}  // namespace drennvale
