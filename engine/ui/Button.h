#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs its listeners when clicked.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // A click as the pointer would make it: runs onClick only while the button is enabled on an active
    // object and interactable. Returns whether it ran.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
