#include "game/ui/UINetworkWait.h"

#include "engine/core/Log.h"

namespace drennvale {

void UINetworkWait::Toggle(bool show) {
    if (m_Shown == show) return;
    m_Shown = show;
    engine::Log::Debug("UINetworkWait> ", show ? "shown" : "hidden");
}

}  // namespace drennvale
