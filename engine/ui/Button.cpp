/*
 * Invokes the button's listeners for a direct call or a left-button pointer click, both behind the
 * same CanAct() check.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!CanAct()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) Click();
}

}  // namespace engine
