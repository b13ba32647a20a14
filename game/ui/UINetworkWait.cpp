#include "game/ui/UINetworkWait.h"

#include "engine/core/Log.h"

namespace drennvale {

void UINetworkWait::Toggle(bool active) {
    if (gameObject()->activeSelf() == active) return;
    engine::Log::Debug("UINetworkWait> ", active ? "shown" : "hidden");
    gameObject()->SetActive(active);
}

}  // namespace drennvale
