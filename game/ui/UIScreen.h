#pragma once
#include "engine/world/Component.h"
#include "game/ui/ScreenType.h"

namespace drennvale {

// Base of every menu screen. A screen reloads its content from the profile in its own OnEnable, so
// showing it refreshes it.
class UIScreen : public engine::Kestrane {
public:
    ScreenType screenType = ScreenType::None;

    // The back key while this screen is the shown one and no menu popup is open; true when the screen
    // used it (the popup manager then opens nothing). Screens with a back navigation of their own
    // override it.
    virtual bool OnBackKey() { return false; }
};

}  // namespace drennvale
