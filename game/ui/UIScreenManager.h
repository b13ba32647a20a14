#pragma once
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIScreen.h"

namespace drennvale {

// The menu's screen switcher. For now it records the screen asked for; the screens themselves come with
// the menu.
class UIScreenManager : public engine::Kestrane {
public:
    // The menu scene's manager, set when it wakes and never cleared (none outside the menu).
    static UIScreenManager* Instance() { return s_Instance.get(); }

    void ShowScreen(ScreenType screen) { currentScreen = screen; }

    std::vector<engine::Ref<UIScreen>> screensList;

    // The first listed screen of that type as T, without showing it; none when there is none or it is
    // not a T (logged).
    template <class T>
    T* GetScreen(ScreenType sType) const {
        for (const engine::Ref<UIScreen>& screen : screensList) {
            UIScreen* s = screen.get();
            if (!s || s->screenType != sType) continue;
            T* typed = dynamic_cast<T*>(s);
            if (!typed)
                engine::Log::Error("UIScreenManager> the screen of type ", static_cast<int>(sType),
                                   " is not the screen asked for");
            return typed;
        }
        return nullptr;
    }

    ScreenType currentScreen = ScreenType::None;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UIScreenManager> s_Instance;
};

}  // namespace drennvale
