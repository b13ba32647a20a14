#pragma once
#include "engine/routine/DelayedCallScheduler.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/world/EngineSystem.h"

namespace engine {

// Joins routines, delayed calls and tasks to the frame loop. One system for the three keeps their order
// within phase 4 fixed: routines resume, then due delayed calls fire, then task continuations run.
class RoutineSystem final : public EngineSystem {
public:
    // The current engine's (created on first use).
    static RoutineSystem& Get();
    static RoutineSystem* Find();

    // Late in every phase: fixed-step waits resume after the other systems' fixed step (physics).
    SystemOrder order() const override { return SystemOrder::Routines; }

    RoutineScheduler& routines() { return m_Routines; }
    DelayedCallScheduler& delayedCalls() { return m_DelayedCalls; }
    TaskScheduler& tasks() { return m_Tasks; }

    void OnFixedStep() override;
    void OnAfterUpdate() override;
    void OnEndOfFrame() override;
    void OnComponentDeactivated(Component* component) override;
    void OnComponentDestroyed(Component* component) override;

private:
    // Destroyed in reverse: pending task frames go first, while routines can still be stopped.
    RoutineScheduler m_Routines;
    DelayedCallScheduler m_DelayedCalls;
    TaskScheduler m_Tasks;
};

}  // namespace engine
