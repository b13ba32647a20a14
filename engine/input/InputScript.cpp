/*
 * Turns script calls into InputSystem events and puts them on the current engine's queue. Nothing
 * changes at the moment of the call: the events wait for InputSystem::OnInput, which applies them
 * in queue order and holds back those that must wait a frame. Without an engine an event is logged
 * and dropped.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/world/Engine.h"

namespace engine {
namespace {

using Event = InputSystem::Event;
using Type = InputSystem::EventType;

void Queue(const Event& e) {
    if (Engine* engine = Engine::TryCurrent())
        engine->System<InputSystem>().Queue(e);
    else
        Log::Error("Scripted input needs a running engine");
}

void QueueKey(Type type, KeyCode key) {
    Event e;
    e.type = type;
    e.key = key;
    Queue(e);
}

// Mouse buttons travel as key events, so they follow the same once-per-frame rule as keys.
void QueueMouse(Type type, int button) {
    if (button < 0 || button > 2) {
        Log::Error("Mouse button ", button, " does not exist");
        return;
    }
    QueueKey(type, static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

// A null position leaves hasPosition false, and the touch then stays where it was. A negative
// deltaTime asks InputSystem::Apply to measure the time itself.
void QueueTouch(Type type, int fingerId, const Vector2* position, float deltaTime = -1, int tapCount = 1) {
    Event e;
    e.type = type;
    e.fingerId = fingerId;
    if (position) {
        e.position = *position;
        e.hasPosition = true;
    }
    e.deltaTime = deltaTime;
    e.tapCount = tapCount;
    Queue(e);
}

}  // namespace

void InputScript::KeyDown(KeyCode key) { QueueKey(Type::KeyDown, key); }
void InputScript::KeyUp(KeyCode key) { QueueKey(Type::KeyUp, key); }
// Both events are queued at once; Apply defers the up because the key has already changed in that
// frame.
void InputScript::KeyTap(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputScript::MouseMove(const Vector2& position) {
    Event e;
    e.type = Type::MouseMove;
    e.position = position;
    e.hasPosition = true;
    Queue(e);
}
void InputScript::MouseDown(int button) { QueueMouse(Type::KeyDown, button); }
void InputScript::MouseUp(int button) { QueueMouse(Type::KeyUp, button); }

void InputScript::TouchBegin(int fingerId, const Vector2& position, int tapCount) {
    QueueTouch(Type::TouchBegin, fingerId, &position, -1, tapCount);
}
void InputScript::TouchMove(int fingerId, const Vector2& position, float deltaTime) {
    QueueTouch(Type::TouchMove, fingerId, &position, deltaTime);
}
void InputScript::TouchEnd(int fingerId) { QueueTouch(Type::TouchEnd, fingerId, nullptr); }
void InputScript::TouchEnd(int fingerId, const Vector2& position) { QueueTouch(Type::TouchEnd, fingerId, &position); }
void InputScript::TouchCancel(int fingerId) { QueueTouch(Type::TouchCancel, fingerId, nullptr); }
// The lift carries no position, so the touch ends where it began.
void InputScript::Tap(int fingerId, const Vector2& position) {
    TouchBegin(fingerId, position);
    TouchEnd(fingerId);
}

// Also counts events that a frame has deferred, so it can stay above 0 after a frame has run.
int InputScript::pending() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->System<InputSystem>().pending() : 0;
}

}  // namespace engine
