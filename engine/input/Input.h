#pragma once
#include <functional>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The frame's input, as the game reads it. Fed by the InputSystem at the start of each frame (tests
// script it with InputScript). "Down" and "Up" last exactly the one frame in which the change arrived.
//
// Buttons by name: "Fire1" (left mouse or left Ctrl), "Fire2" (right mouse or left Alt), "Fire3"
// (middle mouse or left Shift), "Jump" (Space), "Submit" (Return, keypad Enter, Space), "Cancel"
// (Escape). Axes: "Mouse X"/"Mouse Y" (the frame's mouse movement in pixels × 0.1), "Horizontal" and
// "Vertical" (arrows or WASD, -1..1). An unknown name is logged and reads as not pressed / 0.
//
// With `simulateMouseWithTouches` (on, as on a phone) the first touch also moves the mouse and holds
// mouse button 0, so mouse-style code works with a finger.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle; another index is logged and reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // An index outside [0, touchCount) is logged and gives a default touch.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);
    static bool touchSupported();
    static void SetTouchSupported(bool value);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    // Releases everything held (keys, buttons), as after losing focus.
    static void ResetInputAxes();

    // Is the pointer (`fingerId`, -1 for the mouse) over an interface element? A test's SetPointerOverUI
    // wins; else the provider the interface toolkit installs; else false.
    static bool IsPointerOverUI(int fingerId = -1);
    static void SetPointerOverUI(bool over);
    static void ClearPointerOverUI();
    static void SetPointerOverUIProvider(std::function<bool(int fingerId)> provider);
};

}  // namespace engine
