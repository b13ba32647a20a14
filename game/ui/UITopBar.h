#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UITopBarButton.h"

namespace drennvale {

// The menu's top bar: the level, energy, soft- and hard-currency counters.
class UITopBar : public SceneInstance<UITopBar> {
public:
    std::vector<engine::Ref<UITopBarButton>> topButtonsList;

    // Refreshes the first counter of that type; a missing one is logged.
    void OnRefreshButton(TopBarButtonType bType, bool animate);
    // Refreshes every counter, in list order.
    void UpdateData(bool animate);
};

}  // namespace drennvale
