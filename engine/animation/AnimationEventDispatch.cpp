/*
 * Copies all three event parameters into one message and marks which kind counts; the text goes by
 * pointer, so the event must outlive the call.
 */
#include "engine/animation/AnimationEventDispatch.h"

#include "engine/world/GameObject.h"

namespace engine {

void DispatchAnimationEvent(GameObject* target, const AnimationEvent& event) {
    if (!target) return;
    MessageArg arg;
    arg.kind = event.parameterKind;
    arg.intValue = event.intParameter;
    arg.floatValue = event.floatParameter;
    arg.stringValue = &event.stringParameter;
    target->SendMessage(event.functionName, arg, SendMessageOptions::RequireReceiver);
}

}  // namespace engine
