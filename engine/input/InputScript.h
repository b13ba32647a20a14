#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Scripted input for tests (and the developer tools). Each call queues an event that the input system
// applies at the start of the NEXT frame. A key, mouse button or finger changes at most once per frame:
// a second event for it waits for the frame after, so KeyDown + KeyUp queued together give a down
// frame, then an up frame. Touches progress like real ones: Began, then Moved or Stationary, then
// Ended or Canceled, and an ended touch is gone the frame after.
class InputScript {
public:
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down on the next frame, up on the one after.
    static void KeyTap(KeyCode key);

    static void MouseMove(const Vector2& position);
    static void MouseDown(int button);
    static void MouseUp(int button);

    static void TouchBegin(int fingerId, const Vector2& position, int tapCount = 1);
    // `deltaTime` below 0: the real time since the touch last changed.
    static void TouchMove(int fingerId, const Vector2& position, float deltaTime = -1);
    static void TouchEnd(int fingerId);
    static void TouchEnd(int fingerId, const Vector2& position);
    static void TouchCancel(int fingerId);
    // Began on the next frame, Ended on the one after.
    static void Tap(int fingerId, const Vector2& position);

    // Events queued and not yet applied.
    static int pending();
};

}  // namespace engine
