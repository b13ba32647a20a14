#include "game/stage/hud/UIXPAndLevelBar.h"

#include <vector>

#include "game/stage/Game.h"

namespace drennvale {

void UIXPAndLevelBar::OnUpdateBar() {
    // The animated fill and the level-up come with the bar's own work; until then it shows the target.
    Game* game = Game::Current();
    if (!game) return;
    const std::vector<float>& levels = game->Data().XPLevels;
    const int n = static_cast<int>(levels.size());
    if (_levelId >= n) {
        fill = 1;
        return;
    }
    const float prev = _levelId > 0 ? levels[static_cast<size_t>(_levelId - 1)] : 0.0f;
    const float next = levels[static_cast<size_t>(_levelId)];
    const float x = game->xp() < next ? game->xp() : next;
    fill = next > prev ? (x - prev) / (next - prev) : 1.0f;
}

void UIXPAndLevelBar::RestoreFromSaved() {
    Game* game = Game::Current();
    if (!game) return;
    const std::vector<float>& levels = game->Data().XPLevels;
    const int n = static_cast<int>(levels.size());
    const float x = game->xp();
    while (_levelId < n && x >= levels[static_cast<size_t>(_levelId)]) ++_levelId;
    if (_levelId >= n) {
        fill = 1;
        return;
    }
    const float prev = _levelId > 0 ? levels[static_cast<size_t>(_levelId - 1)] : 0.0f;
    const float next = levels[static_cast<size_t>(_levelId)];
    fill = next > prev ? (x - prev) / (next - prev) : 1.0f;
}

}  // namespace drennvale
