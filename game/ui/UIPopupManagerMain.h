#pragma once
#include "engine/world/Object.h"
#include "game/ui/UIPopupManager.h"

namespace drennvale {

// The menu canvas's popup manager.
class UIPopupManagerMain : public UIPopupManager {
public:
    static UIPopupManagerMain* Instance() { return s_Instance.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UIPopupManagerMain> s_Instance;
};

}  // namespace drennvale
