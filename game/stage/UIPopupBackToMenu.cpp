/*
 * Both answers play a sound and hide the popup; only OK then goes on to StageManager::BackToMenu,
 * and only when a stage manager exists.
 */
#include "game/stage/UIPopupBackToMenu.h"

#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"
#include "game/stage/StageManager.h"

namespace drennvale {

void UIPopupBackToMenu::OnClickOK() {
    CombatFx::PlayFlat(Sfx::UIButtonGeneric);
    gameObject()->SetActive(false);
    if (StageManager* stages = StageManager::Instance()) stages->BackToMenu();
}

void UIPopupBackToMenu::OnClickCancel() {
    CombatFx::PlayFlat(Sfx::UIButtonGeneric);
    gameObject()->SetActive(false);
}

}  // namespace drennvale
