#pragma once
#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The full-screen overlay that blocks input while a backend call runs.
class UINetworkWait : public AutoSingleton<UINetworkWait> {
public:
    static constexpr bool dontDestroy = true;

    // Shows or hides the overlay, acting only when the state changes.
    void Toggle(bool show);
    bool shown() const { return m_Shown; }

private:
    bool m_Shown = false;
};

}  // namespace drennvale
