// The routine, delayed-call and message members of Kestrane and GameObject.
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
constexpr auto kRequire = SendMessageOptions::RequireReceiver;

MessageArg IntArg(int value) {
    MessageArg arg;
    arg.kind = MessageArgKind::Int;
    arg.intValue = value;
    return arg;
}
MessageArg FloatArg(float value) {
    MessageArg arg;
    arg.kind = MessageArgKind::Float;
    arg.floatValue = value;
    return arg;
}
// Keeps a pointer to the caller's string, not a copy: the argument must not outlive `value`.
MessageArg StringArg(const std::string& value) {
    MessageArg arg;
    arg.kind = MessageArgKind::String;
    arg.stringValue = &value;
    return arg;
}
}  // namespace

// Created with the first scripted component: the system exists before the frame in which its first
// routine, delayed call or task starts.
Kestrane::Kestrane() {
    // Without a current engine the component is still constructed, just without creating the
    // system.
    if (Engine::TryCurrent()) RoutineSystem::Get();
}

RoutineHandle Kestrane::StartRoutine(Routine routine) {
    return RoutineSystem::Get().routines().Start(this, std::move(routine));
}

void Kestrane::StopRoutine(RoutineHandle handle) {
    // Stopping, cancelling and querying use Find rather than Get: with no system there is nothing
    // to stop, and asking must not create one.
    if (RoutineSystem* system = RoutineSystem::Find()) system->routines().Stop(handle);
}

void Kestrane::StopAllRoutines() {
    if (RoutineSystem* system = RoutineSystem::Find()) system->routines().StopAll(this);
}

// A period of 0 makes it a single call.
void Kestrane::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0.0f); }

void Kestrane::InvokeRepeating(std::string_view method, float delay, float period) {
    if (destroyed()) return;
    // The name is resolved now, and only to a method without an argument. An unknown name, or a
    // class without a method table, is logged here and schedules nothing.
    const int index = m_Methods ? m_Methods->Find(method, MessageArgKind::None) : -1;
    if (index < 0) {
        Log::Error("Trying to Invoke method: ", ClassNameOf(*this), ".", method, " couldn't be called.");
        return;
    }
    // A negative period becomes 0, so the call fires once instead of repeating.
    if (period < 0.0f || (period == 0.0f && delay < 0.0f)) period = 0.0f;
    RoutineSystem::Get().delayedCalls().Schedule(this, index, delay, period);
}

void Kestrane::CancelInvoke() {
    if (RoutineSystem* system = RoutineSystem::Find()) system->delayedCalls().CancelAll(this);
}

void Kestrane::CancelInvoke(std::string_view method) {
    if (RoutineSystem* system = RoutineSystem::Find()) system->delayedCalls().Cancel(this, method);
}

bool Kestrane::IsInvoking() const {
    RoutineSystem* system = RoutineSystem::Find();
    return system && system->delayedCalls().IsInvoking(this);
}

bool Kestrane::IsInvoking(std::string_view method) const {
    RoutineSystem* system = RoutineSystem::Find();
    return system && system->delayedCalls().IsInvoking(this, method);
}

void Kestrane::SendMessage(std::string_view method, SendMessageOptions options) {
    // Sent through the game object, so its other components can receive the message too, not just
    // this one. Without a game object the message is dropped silently.
    if (GameObject* go = gameObject()) go->SendMessage(method, MessageArg{}, options);
}
void Kestrane::SendMessage(std::string_view method, int value, SendMessageOptions options) {
    if (GameObject* go = gameObject()) go->SendMessage(method, IntArg(value), options);
}
void Kestrane::SendMessage(std::string_view method, float value, SendMessageOptions options) {
    if (GameObject* go = gameObject()) go->SendMessage(method, FloatArg(value), options);
}
void Kestrane::SendMessage(std::string_view method, const std::string& value, SendMessageOptions options) {
    if (GameObject* go = gameObject()) go->SendMessage(method, StringArg(value), options);
}

void GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    SendMessage(method, MessageArg{}, options);
}
void GameObject::SendMessage(std::string_view method, int value, SendMessageOptions options) {
    SendMessage(method, IntArg(value), options);
}
void GameObject::SendMessage(std::string_view method, float value, SendMessageOptions options) {
    SendMessage(method, FloatArg(value), options);
}
void GameObject::SendMessage(std::string_view method, const std::string& value, SendMessageOptions options) {
    SendMessage(method, StringArg(value), options);
}

// Offers the message to the components in list order and calls each live Kestrane whose table has
// a receiver for this name and argument kind. The typed overloads end here, after wrapping their
// value in a MessageArg. The early return for an inactive or destroyed object comes before the
// receiver check, so it logs nothing even under RequireReceiver.
void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    // Buttons and animation events of an object that is switched off do nothing.
    if (destroyed() || !m_ActiveInHierarchy) return;
    int received = 0;
    // By index and up to the count at the start: a receiver may add or destroy components.
    const size_t count = m_Components.size();
    // With 3 components at the start, one appended by a receiver gets index 3 and is not reached;
    // if the list shrinks to 2, the second test ends the loop before index 2 is read.
    for (size_t i = 0; i < count && i < m_Components.size(); ++i) {
        Component* c = m_Components[i];
        // Tested at each step, since an earlier receiver may have destroyed this component.
        if (c->destroyed() || !c->IsBehaviour()) continue;
        auto* k = dynamic_cast<Kestrane*>(c);
        const MethodTableBase* table = k ? k->methodTable() : nullptr;
        if (!table) continue;
        const int index = table->FindReceiver(method, arg.kind);
        if (index < 0) continue;
        ++received;
        table->Call(k, index, arg);
        // The receiver may have destroyed this object: the remaining components get nothing.
        if (destroyed()) return;
    }
    // Counts matching receivers, whatever they did with the message.
    if (received == 0 && options == kRequire) Log::Error("SendMessage ", method, " has no receiver!");
}

}  // namespace engine
