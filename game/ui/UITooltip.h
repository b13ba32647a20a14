#pragma once
#include <string>

#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "game/ui/Pivot.h"

namespace drennvale {

// Shows the menu's tooltip bubble over its own object a moment after it is enabled; disabling it first
// cancels the show.
class UITooltip : public engine::Kestrane {
public:
    // Seconds (scaled) between being enabled and showing the bubble.
    float delay = 0;
    // Seconds the bubble stays.
    float duration = 3;
    Pivot hPivot = Pivot::center;
    Pivot vPivot = Pivot::middle;
    std::string text;

    static const engine::MethodTable<UITooltip>& Methods();

    void OnEnable() override;
    void OnDisable() override;

    void ShowTooltip();
};

}  // namespace drennvale
