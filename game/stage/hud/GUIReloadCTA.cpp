#include "game/stage/hud/GUIReloadCTA.h"

#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"

namespace drennvale {

void GUIReloadCTA::Awake() {
    SceneInstance::Awake();
    Hide();
}

bool GUIReloadCTA::IsShowing() const { return gameObject()->activeSelf(); }

void GUIReloadCTA::Show() {
    if (IsShowing()) return;
    CombatFx::PlayFlat(Sfx::VO_Reload);
    gameObject()->SetActive(true);
}

void GUIReloadCTA::Hide() {
    if (IsShowing()) gameObject()->SetActive(false);
}

}  // namespace drennvale
