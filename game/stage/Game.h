#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/data/GameData.h"

namespace engine {
class Text;
}

namespace drennvale {

class CEnemyHealth;
class CPlayerHealth;
class InteractiveWeapon;
class UILifeBar;

// The run being played: the scene references and tuning the combat code reads.
class Game : public AutoSingleton<Game> {
public:
    // Camera drag speed factors while not firing and while firing.
    float camDragSpeedIdle = 2.0f;
    float camDragSpeedFire = 1.25f;
    // The player's health component.
    engine::Ref<CPlayerHealth> player;
    // The stage's weapons the player can carry.
    std::vector<engine::Ref<InteractiveWeapon>> weapons;

    // The tuning asset; taken from the definition store when first needed unless set.
    std::shared_ptr<GameData> data;
    // The freeze effect on enemies and the heal effect shown on the player.
    engine::TemplateHandle vfxFreezePrefab;
    engine::TemplateHandle vfxHealPrefab;
    // The player's life bar and hit-point text.
    engine::Ref<UILifeBar> playerLifebar;
    engine::Ref<engine::Text> playerHPText;

    // Look of enemy silhouettes and outlines.
    engine::Color silhouetteColor = engine::Color::red;
    engine::Color outlineColor = engine::Color::white;
    float outlineWidth = 2;

    // Enemies still to defeat in the stage, and hits the player took in it. Write the count through
    // SetEnemyCount so the remaining-enemies counter follows.
    int EnemyCount = 4;
    int hitsCount = 0;

    static constexpr char kFadeInOut[] = "FadeInOut";
    static constexpr char kGoToNextLevel[] = "GoToNextLevel";
    // Seconds from the last counted death of a stage to the next stage's load.
    static constexpr float kNextLevelDelay = 3.0f;

    static const engine::MethodTable<Game>& Methods();

    // The run state when one is in the loaded scenes; never creates one.
    static Game* Current();
    const GameData& Data();

    void SetEnemyCount(int count);
    // A new stage's count: the stage may clear once more.
    void StartStage(int enemyCount);
    // A stage without counted enemies is cleared at once, so the run still moves on.
    void ClearIfEmpty();

    // The run's experience. Writing it also sets the run's experience and soft currency in GameProgress.
    float xp() const { return m_Xp; }
    void SetXp(float value);
    // Takes the saved run's experience; GameProgress already holds the saved gains.
    void RestoreFromSavedGame(int savedXp);

    // Experience one enemy is worth, with the run's experience ability.
    float XpPerEnemy() const;
    // One enemy's worth: the last level threshold × 1.1 shared among the stage's enemies.
    void SetupXpDrop(int totalEnemies);
    // One enemy died. Cinematic enemies (when the dead one is given) and deaths after the stage was
    // cleared do not count.
    void EnemyDeath(const CEnemyHealth* enemy = nullptr);
    // The player's default weapon: the equipped one's type, a pistol without one.
    void SetDefaultWeapon();
    // The weapon widget's button; the player carries one weapon.
    void CycleWeapon() {}

    // Ends the run once: the game-over request with a loaded profile, the result popup (area progress with
    // a loaded profile, else reached stage) and the saved run deleted.
    void ShowMatchOver();
    // A new run may end again; the stage manager calls it when a run starts.
    void ResetRun();
    bool matchOver() const { return m_MatchOver; }
    bool stageCleared() const { return m_StageCleared; }

    // Saves the run while a stage is played and the player lives: the next stage once this one is cleared.
    void TryToSaveStage();
    // Drops the run's pending fade and stage change (a run left or restarted).
    void CancelPendingCalls();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Called by name.
    void FadeInOut();
    void GoToNextLevel();

private:
    // The banner, the fade and the next stage 3 s later, and the save of the next stage.
    void ClearStage();

    float m_XpPerEnemy = 0;
    float m_Xp = 0;
    bool m_StageCleared = false;
    bool m_MatchOver = false;
};

}  // namespace drennvale
