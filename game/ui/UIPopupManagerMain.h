/*
 * Makes the menu's popup manager reachable through a static reference and marks it as the menu's,
 * which steers the back key.
 */
#pragma once
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/UIPopupManager.h"

namespace drennvale {

// The menu canvas's popup manager.
class UIPopupManagerMain : public UIPopupManager {
public:
    // Null until Awake has run.
    static UIPopupManagerMain* Instance() { return s_Instance.get(); }

    void Awake() override;
    bool IsMenu() const override { return true; }

private:
    static inline engine::Ref<UIPopupManagerMain> s_Instance;
};

}  // namespace drennvale
