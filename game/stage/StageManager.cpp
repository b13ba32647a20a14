/*
 * Carries a run from stage to stage: it decides at scene start between the menu and a run, builds
 * each stage from its layout data, and moves on, back or out. OnStartGame prepares a run and calls
 * LoadStage, which OnNextStage and OnPrevStage call again after changing currentStage. ToggleGame
 * has to come before LoadStage, since it fills stages from currentChapter. currentStage and
 * randomStage together pick the layout that CurrentVariant hands to the loading and placing code.
 * PlayerProfile::loaded splits the paths: without a profile the run starts without the menu and
 * repeats its last stage.
 */
#include "game/stage/StageManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CameraManager.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/AutoQuality.h"
#include "game/core/effects/VfxManager.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/CollidersPool.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UILifeBarPool.h"
#include "game/stage/hud/UIXPAndLevelBar.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {
namespace {

constexpr float kTutorialDelay = 1.0f;
constexpr float kAbilityPopupDelay = 0.5f;
constexpr int kFrameRate = 60;
[[maybe_unused]] constexpr int kFrameRateStep = 15;  // the developer keys only

// Prefers the running game's player and falls back to the instance when there is no Game or it has
// no player. The result can be null, so callers check it.
CPlayerHealth* PlayerHealth() {
    const Game* game = Game::Current();
    return game && game->player ? game->player.get() : CPlayerHealth::Instance();
}

}  // namespace

const engine::MethodTable<StageManager>& StageManager::Methods() {
    static const engine::MethodTable<StageManager> table{{kTryTutorial, &StageManager::TryTutorial},
                                                         {kShowAbilityPopup, &StageManager::ShowAbilityPopup}};
    return table;
}

void StageManager::Awake() {
    SceneInstance<StageManager>::Awake();
    if (stages.empty()) {
        const AssetManager* assets = AssetManager::Instance();
        if (assets->stages.empty())
            engine::Log::Error("StageManager> the definitions hold no chapter");
        else
            stages = assets->stages.front();
    }
    engine::Application::SetTargetFrameRate(kFrameRate);
}

void StageManager::Start() { StartRoutine(StartScene()); }

// With a profile this settles on one of three outcomes: a first run, the offer to resume a saved
// one, or the plain menu. Without a profile it sets up the player and loads the stage itself
// rather than through OnStartGame.
engine::Routine StageManager::StartScene() {
    ToggleGame(!PlayerProfile::loaded);
    co_await engine::NextFrame();
    if (PlayerProfile::loaded) {
        if (!PrefsWrapper::HasKey(PrefKeys::tutorial) && PlayerProfile::battles <= 0) {
            // The first launch plays at once; the server learns of the run after it started.
            if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Hide();
            OnStartGame(false);
            // The drag tutorial has a key of its own, so setting this one does not keep
            // TryTutorial from opening it.
            PrefsWrapper::SetInt(PrefKeys::tutorial, 1);
            PrefsWrapper::RequestSave();
            MyProfile::EnterGame(false, true);
            co_return;
        }
        if (GameProgress::GetSavedGame()) {
            if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance())
                popups->ShowPopup(PopupType::ResumeProgress);
            else
                engine::Log::Error("StageManager> a saved run but no menu popups to offer it");
        }
        co_return;
    }
    // The stage scene on its own: an offline run starts straight away.
    GameProgress::Reset();
    if (CPlayerHealth* health = PlayerHealth()) {
        if (auto* avatar = health->GetComponentInChildren<AvatarCustomizations>(true)) avatar->LoadEquipped();
    }
    if (Game* game = Game::Current()) game->SetDefaultWeapon();
    if (CPlayerHealth* health = PlayerHealth()) health->Revive();
    if (AbilitiesManager* abilities = AbilitiesManager::Instance()) abilities->ResetStats();
    LoadStage();
}

#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
void StageManager::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::N))
        OnNextStage();
    else if (Input::GetKeyDown(KeyCode::P))
        OnPrevStage();
    // The cap steps up by 15 and wraps past 60: from 60 it goes to 75, which becomes 15, then 30,
    // 45 and 60 again.
    if (Input::GetKeyDown(KeyCode::F)) {
        int rate = engine::Application::targetFrameRate() + kFrameRateStep;
        if (rate > kFrameRate) rate = kFrameRateStep;
        engine::Application::SetTargetFrameRate(rate);
    } else if (Input::GetKeyDown(KeyCode::K)) {
        if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->OnKillAllEnemies();
    }
}
#endif

// Order matters here: the chapter must be known before ToggleGame picks its stages, the stages
// before LoadStage draws a layout, and the ability reset must precede RestoreAbilities or it would
// wipe what was restored.
void StageManager::OnStartGame(bool fromSaved) {
    CancelRun();
    if (PlayerProfile::loaded) currentChapter = PlayerProfile::currentChapter();
    currentStage = 0;
    // Read before LoadStage, which on a fresh run saves over the record.
    const std::optional<GameProgress::SavedGame> read = GameProgress::GetSavedGame();
    const GameProgress::SavedGame saved = read ? *read : GameProgress::SavedGame{};
    if (fromSaved) {
        if (!read) engine::Log::Error("StageManager> no saved run to resume; starting at its zero values");
        currentStage = saved.stage;
        PlayerProfile::SetCurrentChapter(saved.chapter);
        currentChapter = saved.chapter;
    }
    ToggleGame(true);
    Game* game = Game::Current();
    if (game) {
        game->ResetRun();
        game->SetXp(0);
    }
    if (UIXPAndLevelBar* bar = UIXPAndLevelBar::Instance()) bar->SetLevelId(0);
    CPlayerHealth* health = PlayerHealth();
    if (health)
        if (auto* avatar = health->GetComponentInChildren<AvatarCustomizations>(true)) avatar->LoadEquipped();
    if (health) health->Revive();
    // A resume stores the run again only once its gains are back, so a crash meanwhile loses nothing.
    m_Resuming = fromSaved;
    LoadStage();
    m_Resuming = false;
    if (game) game->SetDefaultWeapon();
    AbilitiesManager* abilities = AbilitiesManager::Instance();
    if (abilities) abilities->ResetStats();
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->HideAllPopups();
    if (fromSaved) {
        if (abilities) abilities->RestoreAbilities(saved.abilities);
        // Zero means the record had no hit points: the player keeps the full health of the revive.
        if (health && saved.hp > 0) health->SetHp(saved.hp);
        GameProgress::RestoreFromSaved(saved);
        if (game) game->RestoreFromSavedGame(saved.xp);
        // The load skipped its own save, so the record is rewritten here, with health, abilities
        // and XP back in place.
        GameProgress::SaveGame(currentStage);
    } else {
        if (PlayerProfile::GetSkillLevel(SkillType::Initial_Powerup) >= 0)
            Invoke(kShowAbilityPopup, kAbilityPopupDelay);
        // LoadStage has already saved stage 0; this second save comes after the weapon and the
        // ability stats were set.
        GameProgress::SaveGame(0);
    }
    AutoQuality::Instance()->Run();
}

// Moves between menu and stage: the flag picks the scene, camera rig state and music, and both
// directions clear bullets, effects, enemies and life bars. An unknown chapter throws before
// anything is switched; the handler logs it, stages keeps its old content and the caller goes on.
void StageManager::ToggleGame(bool active) {
    try {
        if (active) {
            const AssetManager* assets = AssetManager::Instance();
            if (currentChapter < 0 || currentChapter >= static_cast<int>(assets->stages.size()))
                throw std::out_of_range("chapter " + std::to_string(currentChapter) + " has no stages");
            stages = assets->stages[static_cast<size_t>(currentChapter)];
            if (Game* game = Game::Current()) game->SetupXpDrop(GetMinimunEnemyCount());
        }
        if (engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(active ? kStageScene : kMenuScene))
            engine::SceneManager::SetActiveScene(scene);
        if (CameraManager* rig = CameraManager::Instance()) rig->gameObject()->SetActive(active);
        MusicManager::Instance()->Play(active ? TrackType::Game : TrackType::Home);
        HideAllBulletPools();
        HideAllVfxPools();
        if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->HideAllEnemies();
        if (UILifeBarPool* bars = UILifeBarPool::Instance()) bars->DetachAll();
        // A run left while time was slowed or stopped must not slow the menu.
        if (!active) engine::Time::SetTimeScale(1);
    } catch (const std::exception& e) {
        engine::Log::Info(e.what());
    }
}

// Adds up, stage by stage, the smallest enemy total among the variants. A stage whose variants
// hold 12 and 9 enemies adds 9; one without a usable variant adds nothing.
int StageManager::GetMinimunEnemyCount() const {
    int total = 0;
    for (const StageVariants& variants : stages) {
        int fewest = std::numeric_limits<int>::max();
        for (const std::shared_ptr<StageData>& variant : variants) {
            if (!variant) continue;
            int sum = 0;
            for (const StageEnemyData& entry : variant->enemiesData) sum += entry.spawnCount;
            fewest = std::min(fewest, sum);
        }
        if (fewest != std::numeric_limits<int>::max()) total += fewest;
    }
    return total;
}

// Falls back to a shared empty layout for an index out of range or a null variant, so callers need
// no check of their own. The reference points into stages and should not be held once that member
// is replaced.
const StageData& StageManager::CurrentVariant() const {
    static const StageData kEmpty;
    if (currentStage < 0 || currentStage >= static_cast<int>(stages.size())) return kEmpty;
    const StageVariants& variants = stages[static_cast<size_t>(currentStage)];
    if (randomStage < 0 || randomStage >= static_cast<int>(variants.size()) ||
        !variants[static_cast<size_t>(randomStage)])
        return kEmpty;
    return *variants[static_cast<size_t>(randomStage)];
}

// Clears the previous stage's objects, spawns those of the drawn variant and places the player.
// Each pool is emptied before it is filled, or objects of two stages would stand together.
void StageManager::LoadStage() {
    const size_t variants = currentStage >= 0 && currentStage < static_cast<int>(stages.size())
                                ? stages[static_cast<size_t>(currentStage)].size()
                                : 0;
    randomStage = engine::Random::Range(0, static_cast<int>(variants));
    // A stage without a layout is played empty: it clears at once and the run moves on.
    if (variants == 0) engine::Log::Error("StageManager> stage ", currentStage, " has no layout; playing it empty");
    const StageData& variant = CurrentVariant();
    // Dropping the earlier call first leaves a single pending tutorial when stages are loaded in
    // quick succession, timed from the last load.
    CancelInvoke(kTryTutorial);
    Invoke(kTryTutorial, kTutorialDelay);
    Game* game = Game::Current();
    if (game) game->hitsCount = 0;
    HideAllBulletPools();
    HideAllVfxPools();
    EnemiesManager* enemies = EnemiesManager::Instance();
    if (enemies) enemies->HideAllEnemies();
    // StartStage takes the number that CreateSpawners returns, so the spawners come first. Without
    // an EnemiesManager it is 0.
    const int enemyCount = enemies ? enemies->CreateSpawners(variant.enemiesData) : 0;
    if (game) game->StartStage(enemyCount);
    if (CollidersPool* colliders = CollidersPool::Instance()) {
        colliders->HideActiveColliders();
        for (const ColliderData& collider : variant.colliderData) colliders->SpawnCollider(collider);
    }
    if (BarrelsPool* barrels = BarrelsPool::Instance()) {
        barrels->HideAllBarrels();
        for (const GenericObjectData& barrel : variant.barrelData) barrels->SpawnBarrel(barrel);
    }
    if (TargetsPool* targets = TargetsPool::Instance()) {
        targets->HideAllTargets();
        for (const GenericObjectData& target : variant.targetData) targets->SpawnTarget(target);
    }
    RepositionPlayer();
    if (!m_Resuming) GameProgress::SaveGame(currentStage);
    // Comes last because an empty stage clears at once, and by then the layout, the player and the
    // save are in place.
    if (game) game->ClearIfEmpty();
}

// Body and camera take the same heading: a layout yaw of 90 turns the player by 90 degrees and
// sets angleH to 90, with angleV back at 0. Without a layout the start values of an empty
// StageData apply.
void StageManager::RepositionPlayer() {
    const StageData& variant = CurrentVariant();
    const engine::Vector3 rot = variant.playerData.rot;
    const CPlayerHealth* health = PlayerHealth();
    CPlayerController* controller = health ? health->GetComponent<CPlayerController>() : nullptr;
    if (controller) controller->SetPosition(variant.playerData.pos, engine::Quaternion::Euler(rot));
    if (ThirdPersonOrbitCam* cam = ThirdPersonOrbitCam::Instance()) {
        cam->angleH = rot.y;
        cam->angleV = 0;
    }
}

// With 10 stages, leaving index 9 makes currentStage 10. A run with a profile then shows the
// match-over and keeps 10; offline it is pulled back to 9 and loaded again. The max holds the
// index at 0 when there are no stages.
void StageManager::OnNextStage() {
    currentStage += 1;
    if (currentStage >= static_cast<int>(stages.size())) {
        if (PlayerProfile::loaded) {
            if (Game* game = Game::Current()) game->ShowMatchOver();
            return;
        }
        // Offline the run never ends: the last stage comes again.
        currentStage = std::max(0, static_cast<int>(stages.size()) - 1);
    }
    LoadStage();
}

void StageManager::OnPrevStage() {
    currentStage = currentStage <= 1 ? 0 : currentStage - 1;
    LoadStage();
}

// Deleting the saved run means that StartScene will not offer it again. Without a profile the
// revives are set to 1 and a fresh run starts at stage 0 instead.
void StageManager::BackToMenu() {
    if (PlayerProfile::loaded) {
        CancelRun();
        if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Show();
        ToggleGame(false);
        GameProgress::DeleteSavedGame();
        return;
    }
    PlayerProfile::gameSecurity.revives = 1;
    OnStartGame(false);
}

void StageManager::CancelRun() {
    CancelInvoke(kTryTutorial);
    CancelInvoke(kShowAbilityPopup);
    if (Game* game = Game::Current()) game->CancelPendingCalls();
    // The player's death asks for its popup 2 s later; a run left meanwhile must not end in it.
    if (CPlayerHealth* health = PlayerHealth()) {
        health->CancelInvoke("ShowRevivePopup");
        health->CancelInvoke("ShowReachedStagePopup");
    }
    if (DropManager* drops = DropManager::Instance()) drops->DisableAllDrops();
    // The last drops of a run may still be filling the level bar: no level rises, and no ability choice
    // opens, after the run was left.
    if (UIXPAndLevelBar* bar = UIXPAndLevelBar::Instance()) {
        bar->StopFillAnimation();
        bar->CancelInvoke(UIXPAndLevelBar::kShowLevelUpPopup);
    }
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->HideAllPopups();
}

// Entry i belongs to stage i: a stage without variants, or with a null first one, gets an empty
// map rather than being skipped.
std::vector<std::map<std::string, int>> StageManager::GetEnemiesByStage() const {
    std::vector<std::map<std::string, int>> byStage;
    byStage.reserve(stages.size());
    for (const StageVariants& variants : stages)
        byStage.push_back(!variants.empty() && variants.front() ? variants.front()->TotalEnemies()
                                                                : std::map<std::string, int>{});
    return byStage;
}

// Repeats the checks of CurrentVariant to tell a missing layout, which is logged, from one whose
// rotation is zero. After the last stage currentStage equals the stage count, so that case counts
// as missing too.
engine::Vector3 StageManager::PlayerStartRot() const {
    const bool known = currentStage >= 0 && currentStage < static_cast<int>(stages.size()) && randomStage >= 0 &&
                       randomStage < static_cast<int>(stages[currentStage].size()) && stages[currentStage][randomStage];
    if (!known) {
        engine::Log::Error("StageManager> no layout for stage ", currentStage, " variant ", randomStage);
        return engine::Vector3::zero;
    }
    return stages[currentStage][randomStage]->playerData.rot;
}

// The key is only read here, so the tutorial returns at each stage load until other code writes
// it; forceTutorial overrides the key.
void StageManager::TryTutorial() {
    if (PrefsWrapper::HasKey(PrefKeys::tutorialDrag) && !forceTutorial) return;
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::TutorialDrag);
}

void StageManager::ShowAbilityPopup() {
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::Levelup);
}

void StageManager::HideAllBulletPools() { BallisticManager::Instance()->HideAll(); }

void StageManager::HideAllVfxPools() { VfxManager::Instance()->HideAll(); }

}  // namespace drennvale
