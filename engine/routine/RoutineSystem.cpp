/*
 * Passes the engine's frame and component events on to the routine, delayed call and task
 * schedulers.
 */
#include "engine/routine/RoutineSystem.h"

#include "engine/world/Engine.h"

namespace engine {

RoutineSystem& RoutineSystem::Get() { return Engine::Current().System<RoutineSystem>(); }

// Unlike Get, returns null when there is no current engine.
RoutineSystem* RoutineSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<RoutineSystem>() : nullptr;
}

void RoutineSystem::OnFixedStep() { m_Routines.RunFixedStep(); }

void RoutineSystem::OnAfterUpdate() {
    m_Routines.RunFrameWaits();
    m_DelayedCalls.RunDue();
    m_Tasks.RunFrame();
}

void RoutineSystem::OnEndOfFrame() { m_Routines.RunEndOfFrame(); }

void RoutineSystem::OnComponentDeactivated(Component* component) { m_Routines.StopAll(component); }

// Deactivation stops only routines; destruction also makes the delayed calls forget the component.
void RoutineSystem::OnComponentDestroyed(Component* component) {
    m_Routines.StopAll(component);
    m_DelayedCalls.Forget(component);
}

}  // namespace engine
