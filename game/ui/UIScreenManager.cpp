/*
 * Switches menu screens by toggling the active flag of their objects, so the scene itself holds
 * the state and no current screen is stored. Showing a screen first hides every listed one, then
 * activates the match and passes its type to the bottom bar. Lookups walk the list in order and
 * skip empty references.
 */
#include "game/ui/UIScreenManager.h"

#include "engine/world/GameObject.h"
#include "game/ui/UIBottomBar.h"

namespace drennvale {

void UIScreenManager::Start() { StartRoutine(SetupBottomBar()); }

// Every screen stays as authored during the menu's first frame; the map is the first one shown.
engine::Routine UIScreenManager::SetupBottomBar() {
    co_await engine::EndOfFrame();
    ShowScreen(ScreenType::Maps);
}

void UIScreenManager::ShowScreen(ScreenType sType) {
    HideAllScreens();
    UIScreen* screen = Find(sType);
    // Everything listed is already hidden here, so an unknown type leaves no screen showing and
    // the bar's selection unchanged.
    if (!screen) {
        engine::Log::Info("could not find screenType ", ToString(sType));
        return;
    }
    screen->gameObject()->SetActive(true);
    if (UIBottomBar* bar = UIBottomBar::Instance()) bar->OnSetSelectedButton(sType);
}

ScreenType UIScreenManager::GetActiveScreen() const {
    for (const engine::Ref<UIScreen>& listed : screensList)
        if (const UIScreen* screen = listed.get(); screen && screen->gameObject()->activeSelf())
            return screen->screenType;
    return ScreenType::None;
}

bool UIScreenManager::OfferBackKey() {
    for (const engine::Ref<UIScreen>& listed : screensList) {
        UIScreen* screen = listed.get();
        // Unlike the activeSelf test in GetActiveScreen, activeInHierarchy also rules out a screen
        // whose parent is inactive.
        if (screen && screen->gameObject()->activeInHierarchy() && screen->OnBackKey()) return true;
    }
    return false;
}

void UIScreenManager::HideAllScreens() {
    for (const engine::Ref<UIScreen>& listed : screensList)
        if (UIScreen* screen = listed.get()) screen->gameObject()->SetActive(false);
}

UIScreen* UIScreenManager::Find(ScreenType sType) const {
    for (const engine::Ref<UIScreen>& listed : screensList)
        if (UIScreen* screen = listed.get(); screen && screen->screenType == sType) return screen;
    return nullptr;
}

}  // namespace drennvale
