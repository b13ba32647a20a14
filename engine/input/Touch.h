#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions in pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the finger first touched
    Vector2 deltaPosition;  // movement since the previous frame (this frame's move)
    float deltaTime = 0;    // real seconds between the last two changes of this touch (0 when it began)
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
