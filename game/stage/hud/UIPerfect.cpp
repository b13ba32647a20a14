/*
 * Keeps the banner's object inactive until Show, which switches it off first so that a banner
 * still on screen starts over.
 */
#include "game/stage/hud/UIPerfect.h"

#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"

namespace drennvale {

void UIPerfect::Awake() {
    SceneInstance::Awake();
    Hide();
}

void UIPerfect::Show() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    CombatFx::PlayFlat(Sfx::VO_Perfect);
}

void UIPerfect::Hide() { gameObject()->SetActive(false); }

}  // namespace drennvale
