#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace content {

// The screen point at the centre of an interface object's rectangle.
engine::Vector2 CentreOf(const engine::GameObject* object);

// Taps the centre of `object` through the event system, as a finger would. True when the object is
// shown, the tap reached it (nothing in front took the hit) and the control it reached takes taps; the
// tap is made at that point in any case when the object is shown.
bool TapObject(engine::GameObject* object);

}  // namespace content
