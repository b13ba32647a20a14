#pragma once
#include "engine/data/Handles.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Image;
}

namespace drennvale {

// The in-stage fire button: held down, the player rises from cover and shoots.
class GUIFireBtn : public SceneInstance<GUIFireBtn> {
public:
    engine::Ref<engine::Image> img;
    engine::SpriteHandle triggerOn, triggerOff;
    bool pressed = false;
    bool Pressed() const { return pressed; }

    // Bound to the button's pointer-down and pointer-up events.
    void OnFireStart() { pressed = true; }
    void OnFireEnd() { pressed = false; }

    void OnEnable() override;
    void Update() override;
};

}  // namespace drennvale
