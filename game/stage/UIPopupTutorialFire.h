#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// The fire step of the first-run tutorial.
class UIPopupTutorialFire : public engine::Kestrane {
public:
    // True while the fire step is shown: touches over the interface still aim then.
    static inline bool active = false;
    // Set by the shooter when the player fires while the step is shown.
    bool hasFired = false;

    static UIPopupTutorialFire* Instance() { return s_Instance.get(); }
    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UIPopupTutorialFire> s_Instance;
};

}  // namespace drennvale
