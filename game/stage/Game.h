#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/world/Object.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/data/GameData.h"

namespace engine {
class Text;
}

namespace drennvale {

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

    // Enemies still to defeat in the stage, and hits the player took in it.
    int EnemyCount = 4;
    int hitsCount = 0;

    // The run state when one is in the loaded scenes; never creates one.
    static Game* Current();
    const GameData& Data();

    // The run's experience. Writing it also sets the run's experience and soft currency in GameProgress.
    float xp() const { return m_Xp; }
    void SetXp(float value);

    // Experience one enemy is worth, with the run's experience ability.
    float XpPerEnemy() const;
    // One enemy's worth: the last level threshold × 1.1 shared among the stage's enemies.
    void SetupXpDrop(int totalEnemies);
    // One counted enemy of the stage died.
    void EnemyDeath();

    // Ends the run: the result popup (area progress with a loaded profile, else reached stage) and the
    // saved run deleted.
    void ShowMatchOver();

private:
    float m_XpPerEnemy = 0;
    float m_Xp = 0;
};

}  // namespace drennvale
