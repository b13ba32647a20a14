#pragma once
#include <vector>

#include "engine/world/GameObject.h"
#include "game/ui/ScreenType.h"

namespace drennvale {

// One button of the menu's bottom bar, bound to the screen it opens.
class UIBottomBarButton : public engine::Kestrane {
public:
    ScreenType screenType = ScreenType::None;
    // The lock marker; while it is active the button does nothing.
    engine::Ref<engine::GameObject> locked;

    // The Equip button is locked while a loaded profile owns no items; every other button is never locked.
    void UpdateLockedStatus();
};

// The menu's bottom bar. For now it holds its buttons; their layout and selection come with the menu.
class UIBottomBar : public engine::Kestrane {
public:
    // The menu scene's bar, set when it wakes and never cleared (none outside the menu).
    static UIBottomBar* Instance() { return s_Instance.get(); }

    std::vector<engine::Ref<UIBottomBarButton>> buttonsList;

    // The first button bound to that screen; none when there is none.
    UIBottomBarButton* GetButton(ScreenType sType) const;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UIBottomBar> s_Instance;
};

}  // namespace drennvale
