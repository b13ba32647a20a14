#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off switch; a click flips it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { m_IsOn = value; }
    // Flips the switch when enabled on an active object and interactable; returns whether it did.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool m_IsOn = true;
};

}  // namespace engine
