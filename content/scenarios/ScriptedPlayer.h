#pragma once
#include <string>

namespace drennvale {
class CPlayerController;
class EnemiesManager;
class Game;
class GUIFireBtn;
class ShootBehaviour;
}  // namespace drennvale

namespace content {

// The scenarios' player: once in cover it aims the orbit camera at the nearest enemy (one in sight
// first), holds fire while its magazine lasts and lets go to reload, until the stage is cleared; it
// takes the first ability a level-up offers. It plays through the stage's own input: the fire button,
// the camera and the popup's buttons, as a finger would.
class ScriptedPlayer {
public:
    // Finds the stage scene's player, fire button and enemies; false when one is missing.
    bool Bind();
    // This frame's input, before the engine steps it.
    void Act();
    // Takes the first offer of a level-up's ability choice once its buttons take taps; the ability's name,
    // or empty when there is nothing to choose yet.
    std::string ChooseAbility();
    // Lets go of the fire button.
    void Release();

    // The player has taken cover (latched).
    bool covered() const { return m_Covered; }
    // Enemies of the stage still standing.
    int Alive() const;

private:
    drennvale::Game* m_Game = nullptr;
    drennvale::EnemiesManager* m_Enemies = nullptr;
    drennvale::CPlayerController* m_Controller = nullptr;
    drennvale::ShootBehaviour* m_Shooter = nullptr;
    drennvale::GUIFireBtn* m_Fire = nullptr;
    int m_ReleasedFrames = 0;
    bool m_Covered = false;
};

}  // namespace content
