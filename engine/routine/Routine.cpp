/*
 * Ties a routine's coroutine frame to the scheduler: waits are filed under the routine's slot, and
 * a nested routine is started at its await, then polled until it ends.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineSystem.h"

namespace engine {

bool RoutineHandle::running() const {
    if (empty()) return false;
    RoutineSystem* system = RoutineSystem::Find();
    return system && system->routines().IsRunning(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Frees the frame held so far, which would otherwise leak.
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

namespace routine_detail {

void Suspend(std::coroutine_handle<RoutinePromise> routine, const RoutineWait& wait) {
    RoutinePromise& promise = routine.promise();
    promise.scheduler->Suspend(promise.slot, wait);
}

bool ChildAwaiter::await_ready() {
    parent.scheduler->StartChild(*this);
    // A child no longer running after its start lets the parent continue without suspending.
    return !started.running();
}

void ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Suspend(h, {RoutineWaitKind::Polled, 0.0, &Poll, this});
}

void ChildAwaiter::await_resume() {
    // Cleared as it is rethrown, so a later wait in the same parent does not throw it again.
    if (parent.childError) std::rethrow_exception(std::exchange(parent.childError, nullptr));
}

bool ChildAwaiter::Poll(void* self) { return !static_cast<ChildAwaiter*>(self)->started.running(); }

}  // namespace routine_detail
}  // namespace engine
