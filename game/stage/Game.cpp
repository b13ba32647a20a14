#include "game/stage/Game.h"

#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {

Game* Game::Current() {
    if (Game* cached = CachedInstance()) return cached;
    return engine::Engine::Current().FindObjectOfType<Game>() ? Instance() : nullptr;
}

const GameData& Game::Data() {
    if (!data) data = AssetManager::Instance()->gameData;
    return *data;
}

void Game::ShowMatchOver() {
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance())
        popups->ShowPopup(PlayerProfile::loaded ? PopupType::AreaProgress : PopupType::ReachedStage);
    GameProgress::DeleteSavedGame();
}

}  // namespace drennvale
