#pragma once
#include "engine/world/SystemOrder.h"

namespace engine {

class Component;
class GameObject;

// A piece of the engine that joins the frame loop (physics, routines, animators, input, scenes...).
// Systems are created on first use through Engine::System<S>() and run in their SystemOrder within each
// phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual SystemOrder order() const = 0;

    virtual void OnInput() {}        // 1. before anything else of the frame
    virtual void OnFixedStep() {}    // 2. after the components' FixedUpdate of each step
    virtual void OnAfterUpdate() {}  // 4. routines, delayed calls, task continuations
    virtual void OnAnimate() {}      // 5. animators and their pose callbacks
    virtual void OnEndOfFrame() {}   // 7. after LateUpdate
    virtual void OnFrameEnd() {}     // 8. after deferred destroys (pending scene loads)

    // A component's object stopped being active in the hierarchy (routines stop there).
    virtual void OnComponentDeactivated(Component*) {}
    // A component is being destroyed (its delayed calls and routines die with it).
    virtual void OnComponentDestroyed(Component*) {}
};

}  // namespace engine
