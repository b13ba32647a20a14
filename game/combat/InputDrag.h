#pragma once
#include <functional>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class EventSystem;
class GameObject;
}  // namespace engine

namespace drennvale {

// Turns finger drags anywhere on the screen into the aim axis the orbit camera reads. Distances are in
// inches (by the screen's density) so aiming feels the same on every phone; a short gain ramp keeps slow
// drags precise and sustained drags fast. The results are static so the camera needs no reference.
class InputDrag : public engine::Kestrane {
public:
    // Input is read before the player controller, the shooter and the camera use it.
    static constexpr int ExecutionOrder = -300;

    // Taps on the fire button do not start a mouse-style drag.
    engine::Ref<engine::GameObject> fireButton;
    // Tells which element is selected; the mouse-style tap test needs it.
    engine::EventSystem* eventSystem = nullptr;
    float dpi = 200.0f;
    engine::Vector2 speed{0.2f, 1.0f};  // lower and upper bound of the drag gain
    float acceleration = 40.0f;         // gain growth per second while a finger moves
    int aimJoyFingerId = -10;
    float currentSpeed = 0.2f;

    static inline bool AimHold = false;
    static inline engine::Vector2 aimAxis{0.0f, 0.0f};

    // The stored aiming-input mode (preference "useOldInput", 1 = mouse-style), cached on first read.
    static bool UseOldInput();
    static void SetUseOldInput(bool value);

    // The platform's own display density (average of its x and y densities), given the engine's value;
    // it answers the engine's value when it has none. Unset: the device bridge's display density.
    static inline std::function<float(float engineDpi)> platformDisplayDpi;

    // Back to the state of a fresh start (between tests).
    static void ResetStatics();

    void Awake() override;
    void Update() override;

private:
    static inline std::optional<bool> useOldInput;

    void MouseStep();
    bool IsTapOverInterface(int pointerId) const;
};

}  // namespace drennvale
