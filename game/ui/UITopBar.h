#pragma once
#include "engine/world/GameObject.h"

namespace drennvale {

// The top bar's counters (also the currency kinds of the currency animations).
enum class TopBarButtonType { Level = 0, Energy = 1, SC = 2, HC = 3 };

// The menu's top bar. For now it counts its refreshes; the counters come with the menu.
class UITopBar : public engine::Kestrane {
public:
    // The menu scene's bar, set when it wakes and never cleared (none outside the menu).
    static UITopBar* Instance() { return s_Instance.get(); }

    // Reloads every counter from the profile.
    void UpdateData(bool /*animate*/) { ++updateCount; }
    // Reloads one counter from the profile.
    void OnRefreshButton(TopBarButtonType type, bool /*animate*/) {
        if (type == TopBarButtonType::Energy) ++energyRefreshCount;
    }

    int updateCount = 0;
    int energyRefreshCount = 0;

    void Awake() override { s_Instance = this; }

private:
    static inline engine::Ref<UITopBar> s_Instance;
};

}  // namespace drennvale
