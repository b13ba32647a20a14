#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The fire step of the first-run tutorial.
class UIPopupTutorialFire : public SceneInstance<UIPopupTutorialFire> {
public:
    // True while the fire step is shown: touches over the interface still aim then.
    static inline bool active = false;
    // Set by the shooter when the player fires while the step is shown.
    bool hasFired = false;
};

}  // namespace drennvale
