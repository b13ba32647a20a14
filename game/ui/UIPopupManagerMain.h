#pragma once
#include "engine/world/GameObject.h"

namespace drennvale {

// The menu's popup manager. For now it counts the requests to close every popup; the popups come with
// the menu.
class UIPopupManagerMain : public engine::Kestrane {
public:
    // The menu scene's manager, set when it wakes and never cleared (none outside the menu).
    static UIPopupManagerMain* Instance() { return s_Instance.get(); }

    void HideAllPopups() { ++hideAllCount; }

    int hideAllCount = 0;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UIPopupManagerMain> s_Instance;
};

}  // namespace drennvale
