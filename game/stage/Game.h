#pragma once
#include <memory>
#include <vector>

#include "engine/world/Object.h"
#include "engine/template/Templates.h"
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
    // The heal effect shown on the player.
    engine::TemplateHandle vfxHealPrefab;
    // The player's life bar and hit-point text.
    engine::Ref<UILifeBar> playerLifebar;
    engine::Ref<engine::Text> playerHPText;

    // Enemies still to defeat in the stage, and hits the player took in it.
    int EnemyCount = 4;
    int hitsCount = 0;

    // The run state when one is in the loaded scenes; never creates one.
    static Game* Current();
    const GameData& Data();

    // Ends the run: the result popup (area progress with a loaded profile, else reached stage) and the
    // saved run deleted.
    void ShowMatchOver();
};

}  // namespace drennvale
