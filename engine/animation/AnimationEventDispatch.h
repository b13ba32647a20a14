#pragma once
#include "engine/animation/AnimatorController.h"

namespace engine {

class GameObject;

// Sends a clip event by its function name to every component of the object whose method table has it
// (SendMessage); an event nobody receives logs an error, as a misspelt name should.
void DispatchAnimationEvent(GameObject* target, const AnimationEvent& event);

}  // namespace engine
