#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/ui/ScreenType.h"

namespace drennvale {
class UIPopupManager;
}

namespace content {

class ScenarioTrace;

// What the player is shown, read after each frame and told once when it changes: the menu hidden (a run
// starts) and back, the menu screen shown while the menu is, and each popup of the menu and of the stage
// as it opens.
class InterfaceWatcher {
public:
    explicit InterfaceWatcher(ScenarioTrace& trace) : m_Trace(trace) {}

    void Observe();

private:
    // One popup manager's popups, shown or not at the last look.
    struct Popups {
        engine::Ref<drennvale::UIPopupManager> manager;
        std::vector<bool> shown;
    };
    void ObservePopups(drennvale::UIPopupManager* manager, Popups& seen, const char* where);

    ScenarioTrace& m_Trace;
    bool m_MenuShown = false;
    drennvale::ScreenType m_Screen = drennvale::ScreenType::None;
    Popups m_Menu;
    Popups m_Stage;
};

}  // namespace content
