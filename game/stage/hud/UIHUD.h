#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The in-stage HUD's root.
class UIHUD : public SceneInstance<UIHUD> {
public:
    // The pause button: hides the HUD and opens the pause popup.
    void OnClickPause();
};

}  // namespace drennvale
