/*
 * Stops game time while enabled and undoes that in OnDisable, so whichever way the popup is
 * hidden, the HUD returns. The time scale goes back to 1 only when no other time-stopping popup is
 * open.
 */
#include "game/stage/UIPopupPause.h"

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/CombatFx.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupPause::OnEnable() { engine::Time::SetTimeScale(0); }

void UIPopupPause::OnDisable() {
    if (UIHUD* hud = UIHUD::Instance()) hud->gameObject()->SetActive(true);
    const UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    if (!popups || !popups->IsStoppingTime(PopupType::Paused)) engine::Time::SetTimeScale(1);
}

void UIPopupPause::OnClickResume() {
    CombatFx::PlayFlat(Sfx::UIButtonGeneric);
    // Hiding is enough to resume, as OnDisable does the rest.
    gameObject()->SetActive(false);
}

void UIPopupPause::OnClickBackToMenu() {
    CombatFx::PlayFlat(Sfx::UIButtonGeneric);
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::BackToMenu);
}

}  // namespace drennvale
