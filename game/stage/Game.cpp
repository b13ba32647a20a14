/*
 * Holds the state of a run and decides when a stage or the run ends. StartStage sets the number of
 * enemies, EnemyDeath counts it down, and at zero ClearStage shows the banner, schedules the fade
 * and the next stage by name, and saves. ShowMatchOver closes the run and blocks further clearing
 * until ResetRun. Experience goes through SetXp, which keeps GameProgress and the HUD in step.
 */
#include "game/stage/Game.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "game/account/MyProfile.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/ShootBehaviour.h"
#include "game/core/effects/ImageFade.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"
#include "game/stage/hud/UIRemainingEnemies.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UITokensCollected.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace drennvale {

// Invoke and CancelInvoke refer to these methods by name, so a method scheduled in ClearStage
// needs its entry here.
const engine::MethodTable<Game>& Game::Methods() {
    static const engine::MethodTable<Game> table{{kFadeInOut, &Game::FadeInOut},
                                                 {kGoToNextLevel, &Game::GoToNextLevel}};
    return table;
}

// Instance() is only asked once an object is known to exist in the scenes; this keeps a mere query
// from creating a run.
Game* Game::Current() {
    if (Game* cached = CachedInstance()) return cached;
    return engine::Engine::Current().FindObjectOfType<Game>() ? Instance() : nullptr;
}

const GameData& Game::Data() {
    if (!data) data = AssetManager::Instance()->gameData;
    return *data;
}

void Game::SetEnemyCount(int count) {
    EnemyCount = count;
    if (UIRemainingEnemies* counter = UIRemainingEnemies::Instance()) counter->UpdateCount();
}

void Game::StartStage(int enemyCount) {
    m_StageCleared = false;
    SetEnemyCount(enemyCount);
}

void Game::ClearIfEmpty() {
    if (m_StageCleared || m_MatchOver || EnemyCount > 0) return;
    engine::Log::Info("Game> the stage has no counted enemies; it is cleared at once");
    ClearStage();
}

void Game::SetXp(float value) {
    // Truncated toward zero; the soft currency is recomputed from the whole run's experience each time.
    GameProgress::xp = static_cast<int>(value);
    GameProgress::SC = static_cast<int>(Data().xpToSCRatio * value);
    // The fraction is kept here, so small gains add up: 12.7 stands as 12 in GameProgress, and a
    // further 0.5 makes it 13.
    m_Xp = value;
    if (UIXPAndLevelBar* bar = UIXPAndLevelBar::Instance()) bar->OnUpdateBar();
    if (UITokensCollected* tokens = UITokensCollected::Instance()) tokens->SetTokensCollected(GameProgress::SC);
}

// Does not go through SetXp, which would recompute the soft currency over the amount restored from
// the save.
void Game::RestoreFromSavedGame(int savedXp) {
    m_Xp = static_cast<float>(savedXp);
    if (UIXPAndLevelBar* bar = UIXPAndLevelBar::Instance()) bar->RestoreFromSaved();
    if (UITokensCollected* tokens = UITokensCollected::Instance()) tokens->SetTokensCollected(GameProgress::SC);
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
    // Defeating every enemy is worth a tenth more than the last threshold: 1000 shared among 50
    // enemies gives 22 each, 1100 in all.
    m_XpPerEnemy = tuning.XPLevels.back() * 1.1f / static_cast<float>(totalEnemies);
}

void Game::EnemyDeath(const CEnemyHealth* enemy) {
    // Once cleared, a stage stays cleared: a late death must not start a second stage change.
    if (m_StageCleared || m_MatchOver) return;
    if (enemy)
        if (const EnemiesManager* enemies = EnemiesManager::Instance(); enemies && enemies->IsCinematic(enemy)) return;
    SetEnemyCount(EnemyCount - 1);
    if (EnemyCount <= 0) ClearStage();
}

void Game::ClearStage() {
    m_StageCleared = true;
    if (UIStageClear* banner = UIStageClear::Instance()) banner->Show();
    const ImageFade* fade = ImageFade::Instance();
    // The fade starts early by its own fade-in time, so that it is complete when the stage
    // changes: with 0.5 s it begins at 2.5 s and the change follows at 3 s. Without a fade object
    // the default time is used.
    Invoke(kFadeInOut, kNextLevelDelay - (fade ? fade->fadeInTime : ImageFade{}.fadeInTime));
    Invoke(kGoToNextLevel, kNextLevelDelay);
    TryToSaveStage();
}

void Game::SetDefaultWeapon() {
    const CPlayer* player = CPlayer::Instance();
    ShootBehaviour* shooter = player ? player->shootBehaviour.get() : nullptr;
    if (!shooter) {
        engine::Log::Error("Game> no player shooter to arm");
        return;
    }
    shooter->SetDefaultWeapon(PlayerProfile::GetEquipedWeapon());
}

void Game::ShowMatchOver() {
    if (m_MatchOver) return;
    // Set before the rest: SaveGame refuses an ended run, so nothing can write back the saved run
    // deleted below.
    m_MatchOver = true;
    // A stage cleared just before the end would otherwise still load the next one.
    CancelPendingCalls();
    // Drops still lying about end with the run.
    if (DropManager* drops = DropManager::Instance()) drops->DisableAllDrops();
    if (PlayerProfile::loaded) MyProfile::GameOverCall();
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance())
        popups->ShowPopup(PlayerProfile::loaded ? PopupType::AreaProgress : PopupType::ReachedStage);
    GameProgress::DeleteSavedGame();
}

void Game::ResetRun() {
    CancelPendingCalls();
    m_MatchOver = false;
    m_StageCleared = false;
}

void Game::CancelPendingCalls() {
    CancelInvoke(kFadeInOut);
    CancelInvoke(kGoToNextLevel);
}

void Game::TryToSaveStage() {
    if (!Utils::InGame()) return;
    const CPlayerHealth* health = player ? player.get() : CPlayerHealth::Instance();
    if (health && health->IsDead()) return;
    const StageManager* stages = StageManager::Instance();
    const int stage = stages ? stages->currentStage : 0;
    // With stage 4 cleared the save names 5; with enemies left it names 4.
    GameProgress::SaveGame(EnemyCount == 0 ? stage + 1 : stage);
}

void Game::OnApplicationPause(bool paused) {
    // Only going into the background matters. The run is saved first, then the HUD's pause is
    // triggered, unless the player is dead or a popup is already showing.
    if (!paused) return;
    TryToSaveStage();
    if (!Utils::InGame()) return;
    const CPlayerHealth* health = player ? player.get() : CPlayerHealth::Instance();
    if (health && health->IsDead()) return;
    const UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    if (popups && popups->IsShowing()) return;
    if (UIHUD* hud = UIHUD::Instance()) hud->OnClickPause();
}

void Game::OnApplicationQuit() { TryToSaveStage(); }

void Game::FadeInOut() {
    if (ImageFade* fade = ImageFade::Instance()) fade->FadeInOut();
}

void Game::GoToNextLevel() {
    if (StageManager* stages = StageManager::Instance()) stages->OnNextStage();
}

}  // namespace drennvale
