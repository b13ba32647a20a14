#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class GameObject;
}

namespace drennvale {

// The root of the in-stage HUD: the pause button, and the objects placed elsewhere in the interface that
// appear and disappear with it.
class UIHUD : public SceneInstance<UIHUD> {
public:
    std::vector<engine::Ref<engine::GameObject>> hideElements;

    void OnEnable() override { ShowHUDElements(true); }
    void OnDisable() override { ShowHUDElements(false); }

    // The pause button; also the back key in a stage without a popup, and the application's pause.
    void OnClickPause();
    void ShowHUDElements(bool show);
};

}  // namespace drennvale
