/*
 * Funnels left clicks and Click through SetIsOn, which stores the value before telling listeners
 * and stays silent when nothing changes.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == m_IsOn) return;
    m_IsOn = value;
    onValueChanged.Invoke(value);
}

bool Toggle::Click() {
    if (!CanAct()) return false;
    SetIsOn(!m_IsOn);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) Click();
}

}  // namespace engine
