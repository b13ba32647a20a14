#pragma once
#include "engine/ui/PointerEvents.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {

class Graphic;

// Base of the controls the pointer can operate. A control is interactable when its own flag is set
// and no canvas group above it forbids interaction.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic);
    // Held down by a pointer since the last press.
    bool isPressed() const { return m_Pressed; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override { m_Pressed = false; }

protected:
    // Enabled on an active object and interactable: a press acts.
    bool CanAct() const { return isActiveAndEnabled() && IsInteractable(); }

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
    Ref<Graphic> m_TargetGraphic;
};

}  // namespace engine
