#include "game/stage/hud/UILifeBar.h"

#include "engine/world/GameObject.h"
#include "game/combat/CPlayerHealth.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/Game.h"

namespace drennvale {

void UILifeBar::RegisterPlayer() {
    enemy.reset();
    Game* game = Game::Current();
    player = game ? game->player.get() : nullptr;
    if (CPlayerHealth* health = player.get()) {
        maxHp = static_cast<float>(health->maxHp());
        m_Hp = static_cast<float>(health->hp());
    }
}

void UILifeBar::RegisterEnemy(CEnemyHealth* health) {
    if (!health) return;
    maxHp = health->totalHealth;
    m_Hp = health->health;
    enemy = health;
    player.reset();
    gameObject()->SetActive(true);
}

void UILifeBar::DeregisterEnemy() {
    enemy.reset();
    gameObject()->SetActive(false);
}

}  // namespace drennvale
