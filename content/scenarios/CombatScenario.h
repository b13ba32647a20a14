#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace drennvale {
class CPlayerController;
class CPlayerHealth;
class GUIFireBtn;
class InteractiveWeapon;
class ShootBehaviour;
}  // namespace drennvale

namespace content {

class DummyReceiver;

// Builds the combat arena with the projectile and effect pools, the sound services and the in-stage popup
// manager into the scene being built, registering the templates it needs.
void BuildCombatStage();

// Gives the offline profile a sample kit from the shipped items, all equipped: the AK-47, the padded vest,
// the combat helmet, the tactical backpack and the blade module (the last tech slot stays empty).
void GiveSampleLoadout();

// A headless combat run in the test arena, deterministic for a seed: the player, dressed in the sample kit,
// starts with the revive shield's bubble shown, runs to cover, a scripted drag aims at a practice dummy,
// holding fire kills it, ducking reloads the rifle, the bubble hides when the shield ends, an enemy bullet
// is stopped by the cover and one hurts the aiming player, and the player's death asks for the revive
// popup. Returns what happened, one line each.
std::vector<std::string> RunCombatScenario(uint32_t seed);

// The combat stage built into the current engine with the player in cover at the front start, armed
// with the default rifle and aiming at the near dummy, fire held: where runs under held fire start.
struct HeldFire {
    drennvale::CPlayerController* controller = nullptr;
    drennvale::CPlayerHealth* health = nullptr;
    drennvale::InteractiveWeapon* weapon = nullptr;
    drennvale::ShootBehaviour* shooter = nullptr;
    drennvale::GUIFireBtn* fire = nullptr;
    DummyReceiver* dummy = nullptr;
    float aimH = 0;  // the view on the dummy
    float aimV = 0;
    int releasedFrames = 0;
};
// Null members when the stage lacks them; false (logged) when the player never reached cover or aim.
// The weapon's reserve is made unlimited and the dummy has room for `expectedHits`, so long runs keep
// firing and only the game's own lists grow.
bool StartHeldFire(uint32_t seed, HeldFire& out, int expectedHits = 4096);

// Steps one frame of held fire with reloads: fire stays held while the magazine has rounds; an empty one
// is let go so the player ducks and reloads, and once it is full the view is put back on the dummy (as the
// player's drag would after the recoil) and fire is held again. A reload the player's animation does not
// end within 150 frames is ended as its animation event would.
void StepHeldFire(HeldFire& run);

}  // namespace content
