#pragma once
#include <string_view>

#include "game/core/singletons/AutoSingleton.h"

namespace drennvale {

// The full-screen overlay that blocks input while a server action awaits its answer; its object is the
// overlay. Found in the loaded scenes or made from its template the first time it is asked for.
class UINetworkWait : public AutoSingleton<UINetworkWait> {
public:
    static constexpr std::string_view pathToResources = "Canvas_Blocker";
    static constexpr bool dontDestroy = true;

    // Shows or hides the overlay; the current state again changes nothing (there is no counting).
    void Toggle(bool active);
};

}  // namespace drennvale
