#pragma once
#include "engine/math/Vector2.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// The drag step of the first-run tutorial: the finger's travel across the screen completes it, and the
// fire step follows. The HUD stays hidden meanwhile; game time runs on.
class UIPopupTutorialDrag : public UIPopup {
public:
    // True while the drag step is shown: touches over the interface still aim then.
    static inline bool active = false;

    // Total finger travel, in screen pixels, that completes the step.
    float dragNeeded = 1000;

    UIPopupTutorialDrag() { popupType = PopupType::TutorialDrag; }
    // Listens to its own pointer-event trigger.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds the pointer's movement since the last drag event.
    void OnDragDelegate(engine::Vector2 delta);
    void OnBeginDragDelegate() {}
    void OnEndDragDelegate() {}
    void OnClickOK() {}
    void OnClickCancel() {}

    float dragTotal() const { return m_DragTotal; }

private:
    float m_DragTotal = 0;
};

}  // namespace drennvale
