#include "game/stage/hud/UILifeBar.h"

#include "game/combat/CPlayerHealth.h"
#include "game/stage/Game.h"

namespace drennvale {

void UILifeBar::RegisterPlayer() {
    Game* game = Game::Current();
    player = game ? game->player.get() : nullptr;
    if (CPlayerHealth* health = player.get()) {
        maxHp = health->maxHp();
        m_Hp = health->hp();
    }
}

}  // namespace drennvale
