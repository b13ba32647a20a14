#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The in-stage fire button: held down, the player rises from cover and shoots.
class GUIFireBtn : public SceneInstance<GUIFireBtn> {
public:
    bool pressed = false;
    bool Pressed() const { return pressed; }

    // Bound to the button's pointer-down and pointer-up events.
    void OnFireStart() { pressed = true; }
    void OnFireEnd() { pressed = false; }

    void OnEnable() override { pressed = false; }
};

}  // namespace drennvale
