#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// The drag step of the first-run tutorial.
class UIPopupTutorialDrag : public engine::Kestrane {
public:
    // True while the drag step is shown: touches over the interface still aim then.
    static inline bool active = false;
};

}  // namespace drennvale
