/*
 * Looks up the player's shooter and controller on its own object at wake-up, for others to use.
 */
#include "game/combat/CPlayer.h"

#include "engine/world/GameObject.h"

#include "game/combat/CPlayerController.h"
#include "game/combat/ShootBehaviour.h"

namespace drennvale {

void CPlayer::Awake() {
    SceneInstance::Awake();
    shootBehaviour = GetComponent<ShootBehaviour>();
    controller = GetComponent<CPlayerController>();
}

}  // namespace drennvale
