#pragma once
#include <string_view>

#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The full-screen overlay that blocks all input while a backend call is awaited; made once per process
// from "Canvas_Blocker" on first use and kept across scene loads. Its object is the overlay.
class UINetworkWait : public AutoSingleton<UINetworkWait> {
public:
    static constexpr std::string_view pathToResources = "Canvas_Blocker";
    static constexpr bool dontDestroy = true;

    // Shows or hides the overlay; the current state again does nothing (no counting).
    void Toggle(bool active);
    bool shown() const { return gameObject()->activeSelf(); }
};

}  // namespace drennvale
