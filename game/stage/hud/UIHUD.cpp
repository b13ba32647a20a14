/*
 * Swaps the in-stage HUD for the pause popup, and switches the linked objects on or off along with
 * the HUD.
 */
#include "game/stage/hud/UIHUD.h"

#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {

void UIHUD::OnClickPause() {
    CombatFx::PlayFlat(Sfx::UIButtonGeneric);
    // Deactivating the HUD runs OnDisable, which also hides the hideElements.
    gameObject()->SetActive(false);
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::Paused);
}

void UIHUD::ShowHUDElements(bool show) {
    for (const engine::Ref<engine::GameObject>& element : hideElements)
        if (engine::GameObject* object = element.get(); object && object->activeSelf() != show) object->SetActive(show);
}

}  // namespace drennvale
