/*
 * Compares the interface of the current frame with what the previous call saw and logs the
 * differences. Observe handles the menu and its single screen itself and passes each popup
 * manager, with its own remembered state, to ObservePopups. Closing a popup or losing a screen
 * logs nothing, but it lets the next appearance be logged again.
 */
#include "content/scenarios/InterfaceWatcher.h"

#include <string>

#include "content/scenarios/ScriptedPlayer.h"
#include "engine/world/GameObject.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIScreenManager.h"

namespace content {

void InterfaceWatcher::Observe() {
    const drennvale::UIMainMenu* menu = drennvale::UIMainMenu::Instance();
    const bool shown = menu && menu->shown();
    if (shown != m_MenuShown) m_Trace.Log(shown ? "menu shown" : "menu hidden");
    m_MenuShown = shown;
    // A screen is shown once it is the only one (in the menu's first frame every screen is still up).
    drennvale::ScreenType screen = drennvale::ScreenType::None;
    int active = 0;
    if (const drennvale::UIScreenManager* screens = drennvale::UIScreenManager::Instance(); shown && screens)
        for (const engine::Ref<drennvale::UIScreen>& listed : screens->screensList)
            if (const drennvale::UIScreen* s = listed.get(); s && s->gameObject()->activeSelf()) {
                screen = s->screenType;
                ++active;
            }
    // A hidden menu leaves active at 0, so the screen falls back to None and the same screen is
    // logged again when the menu returns.
    if (active != 1) screen = drennvale::ScreenType::None;
    if (screen != m_Screen && screen != drennvale::ScreenType::None)
        m_Trace.Log("screen shown: " + drennvale::ToString(screen));
    m_Screen = screen;
    ObservePopups(drennvale::UIPopupManagerMain::Instance(), m_Menu, "menu");
    ObservePopups(drennvale::UIPopupManagerGame::Instance(), m_Stage, "stage");
}

void InterfaceWatcher::ObservePopups(drennvale::UIPopupManager* manager, Popups& seen, const char* where) {
    // Flags are kept by list index, so they mean nothing for another manager's list. After the
    // reset, popups already open in the new one are logged as opened.
    if (seen.manager.get() != manager) seen = {manager, {}};
    if (!manager) return;
    const std::vector<engine::Ref<drennvale::UIPopup>>& popups = manager->popupsList;
    // Entries new to the list start as not shown.
    seen.shown.resize(popups.size(), false);
    for (size_t i = 0; i < popups.size(); ++i) {
        const drennvale::UIPopup* popup = popups[i].get();
        const bool open = popup && popup->gameObject()->activeInHierarchy();
        if (open && !seen.shown[i])
            m_Trace.Log(std::string(where) + " popup opened: " + drennvale::ToString(popup->popupType));
        seen.shown[i] = open;
    }
}

}  // namespace content
