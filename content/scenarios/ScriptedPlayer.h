#pragma once
#include <string>
#include <vector>

#include "engine/world/Object.h"

namespace drennvale {
class CEnemyHealth;
class CPlayerController;
class CPlayerHealth;
class EnemiesManager;
class GUIFireBtn;
class InteractiveWeapon;
class ShootBehaviour;
class UIPopup;
class UIPopupLevelUp;
class UIPopupNPC;
class UIPopupRevive;
class UIPopupTutorialDrag;
}  // namespace drennvale

namespace content {

// Clears the process-wide state a run leaves behind (profile, account, gains, kill counters, the last heart
// line's time, the catalog), so that runs in one process repeat each other for a seed.
void ResetScenarioState();

// A scenario's printed lines, each stamped with the game time.
class ScenarioTrace {
public:
    explicit ScenarioTrace(std::vector<std::string>& lines) : m_Lines(lines) {}
    void Log(const std::string& what);

private:
    std::vector<std::string>& m_Lines;
};

// The player of the headless stage scenarios, acting through what a finger would touch: it stays in cover,
// leans out (holds the fire button) to aim at the nearest enemy in sight and fires while the magazine
// lasts (with every enemy hidden it rises and ducks in turn to look for one), lets go to reload in cover when it is empty, goes back to cover for a while when its
// health falls under a third (then fights on), takes the first ability offered and gives up the revive (or
// pays it, see RevivingWithHardCurrency). One that never fires rises and aims all the same with a gun it never loads.
// A hint is read and tapped away. A new player's one (`firstRun`) also follows the first-run tutorial: its
// drag step is a finger dragged across the screen, its fire step ends with the first shot.
class ScriptedPlayer {
public:
    // Seconds of game time back in cover once the health fell under a third, before leaning out again.
    static constexpr float kRecoverSeconds = 3.0f;
    // While every enemy is out of sight, seconds up looking for one, then as many down, in turn.
    static constexpr float kLookSeconds = 2.0f;

    explicit ScriptedPlayer(bool fires = true, bool firstRun = false) : m_Fires(fires), m_FirstRun(firstRun) {}
    // One that dies once and pays its revive: it fights with an unloaded gun until its first death, taps the
    // revive paid with hard currency, and once back fights on with the gun loaded as it was.
    static ScriptedPlayer RevivingWithHardCurrency() {
        ScriptedPlayer player(false);
        player.m_ReviveWithHC = true;
        return player;
    }

    // Finds the player, its shooter, the fire button and the enemy spawners of the loaded stage; false
    // when one is missing.
    bool Bind();
    // What the player does before the next frame; its choices go to the trace.
    void Act(ScenarioTrace& trace);
    // Lets go of the fire button (a stage clear, the run's end).
    void Release();
    // After the match over: taps each result popup away once it may close. True once none is left open.
    bool CloseResults(ScenarioTrace& trace);

    bool inCover() const { return m_Covered; }

private:
    void Fight(ScenarioTrace& trace);
    void ChooseAbility(ScenarioTrace& trace);
    void AnswerRevive(ScenarioTrace& trace);
    void Unload(drennvale::InteractiveWeapon& weapon);
    void Rearm(ScenarioTrace& trace);
    void ReadHint(ScenarioTrace& trace);
    void FollowTutorial(ScenarioTrace& trace);

    // A gun as it was before the player unloaded it.
    struct Loaded {
        engine::Ref<drennvale::InteractiveWeapon> weapon;
        int mag = 0;
        int totalBullets = 0;
        bool infiniteBullets = false;
    };

    bool m_Fires;
    bool m_FirstRun;
    bool m_ReviveWithHC = false;
    bool m_RevivePaid = false;
    std::vector<Loaded> m_Unloaded;
    bool m_Covered = false;
    bool m_Recovering = false;
    bool m_Low = false;  // health under a third in the last frame
    float m_RecoverUntil = 0;
    float m_Since = 0;  // game time the player last rose or ducked
    engine::Ref<drennvale::CPlayerController> m_Controller;
    engine::Ref<drennvale::ShootBehaviour> m_Shooter;
    engine::Ref<drennvale::CPlayerHealth> m_Health;
    engine::Ref<drennvale::GUIFireBtn> m_Fire;
    engine::Ref<drennvale::EnemiesManager> m_Enemies;
    engine::Ref<drennvale::UIPopupLevelUp> m_Choice;
    engine::Ref<drennvale::UIPopupRevive> m_Revive;
    engine::Ref<drennvale::UIPopupNPC> m_Hint;
    engine::Ref<drennvale::UIPopupTutorialDrag> m_Drag;
    engine::Ref<drennvale::UIPopup> m_AreaProgress;
    engine::Ref<drennvale::UIPopup> m_ReachedStage;
};

}  // namespace content
