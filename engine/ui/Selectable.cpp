/*
 * Turns left-button events into a control's pressed state and the event system's selection. A
 * press counts only while CanAct holds.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }

void Selectable::Select() { EventSystem::current().SetSelectedGameObject(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !CanAct()) return;
    m_Pressed = true;
    Select();
}

// CanAct is not asked here: a control made non-interactable while held would otherwise stay
// pressed after release.
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) m_Pressed = false;
}

}  // namespace engine
