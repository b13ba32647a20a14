/*
 * Writes the current run's EnemyCount into the label, and leaves the old text when either is
 * absent.
 */
#include "game/stage/hud/UIRemainingEnemies.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/stage/Game.h"

namespace drennvale {

void UIRemainingEnemies::UpdateCount() {
    engine::Text* label = text.get();
    Game* game = Game::Current();
    if (label && game) label->SetText(std::to_string(game->EnemyCount));
}

}  // namespace drennvale
