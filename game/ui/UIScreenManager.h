#pragma once
#include "engine/world/GameObject.h"
#include "game/ui/ScreenType.h"

namespace drennvale {

// The menu's screen switcher. For now it records the screen asked for; the screens themselves come with
// the menu.
class UIScreenManager : public engine::Kestrane {
public:
    // The menu scene's manager, set when it wakes and never cleared (none outside the menu).
    static UIScreenManager* Instance() { return s_Instance.get(); }

    void ShowScreen(ScreenType screen) { currentScreen = screen; }

    ScreenType currentScreen = ScreenType::None;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UIScreenManager> s_Instance;
};

}  // namespace drennvale
