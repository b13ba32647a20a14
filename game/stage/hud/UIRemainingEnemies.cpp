#include "game/stage/hud/UIRemainingEnemies.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/stage/Game.h"

namespace drennvale {

void UIRemainingEnemies::UpdateCount() {
    const Game* game = Game::Current();
    if (engine::Text* label = text.get()) label->SetText(std::to_string(game ? game->EnemyCount : 0));
}

}  // namespace drennvale
