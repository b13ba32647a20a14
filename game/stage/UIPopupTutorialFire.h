#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Transform;
}

namespace drennvale {

// The fire step of the first-run tutorial: the HUD's fire button is lifted above the popup's backdrop
// until the first shot.
class UIPopupTutorialFire : public UIPopup {
public:
    // True while the fire step is shown: touches over the interface still aim then.
    static inline bool active = false;
    // Set by the shooter when the player fires while the step is shown.
    bool hasFired = false;

    static UIPopupTutorialFire* Instance() { return s_Instance.get(); }

    UIPopupTutorialFire() { popupType = PopupType::TutorialFire; }
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    // The fire button goes back to the HUD however the step closes.
    void OnDisable() override;

    void OnClickOK() {}
    void OnClickCancel() {}

private:
    void ReturnFireButton();

    // Where the fire button was taken from.
    engine::Ref<engine::Transform> m_ButtonParent;
    int m_ButtonSibling = 0;
    engine::Vector3 m_ButtonLocalPosition;
    engine::Ref<engine::Transform> m_Button;
    static inline engine::Ref<UIPopupTutorialFire> s_Instance;
};

}  // namespace drennvale
