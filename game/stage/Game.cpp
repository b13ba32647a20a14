#include "game/stage/Game.h"

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace drennvale {

Game* Game::Current() {
    if (Game* cached = CachedInstance()) return cached;
    return engine::Engine::Current().FindObjectOfType<Game>() ? Instance() : nullptr;
}

const GameData& Game::Data() {
    if (!data) data = AssetManager::Instance()->gameData;
    return *data;
}

void Game::SetXp(float value) {
    GameProgress::xp = static_cast<int>(value);
    GameProgress::SC = static_cast<int>(Data().xpToSCRatio * value);
    m_Xp = value;
    if (UIXPAndLevelBar* bar = UIXPAndLevelBar::Instance()) bar->OnUpdateBar();
}

float Game::XpPerEnemy() const {
    if (const AbilitiesManager* abilities = AbilitiesManager::Instance())
        return m_XpPerEnemy * (1.0f + abilities->stats.xp);
    return m_XpPerEnemy;
}

void Game::SetupXpDrop(int totalEnemies) {
    const GameData& tuning = Data();
    if (totalEnemies <= 0 || tuning.XPLevels.empty()) {
        engine::Log::Error("Game> no experience per enemy for ", totalEnemies, " enemies and ", tuning.XPLevels.size(),
                           " levels");
        m_XpPerEnemy = 0;
        return;
    }
    m_XpPerEnemy = tuning.XPLevels.back() * 1.1f / static_cast<float>(totalEnemies);
}

void Game::EnemyDeath() { EnemyCount -= 1; }

void Game::ShowMatchOver() {
    if (DropManager* drops = DropManager::Instance()) drops->DisableAllDrops();
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance())
        popups->ShowPopup(PlayerProfile::loaded ? PopupType::AreaProgress : PopupType::ReachedStage);
    GameProgress::DeleteSavedGame();
}

}  // namespace drennvale
