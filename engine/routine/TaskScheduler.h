#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/TaskState.h"

namespace engine {

// The engine's side of tasks: real-time delays, the main-thread queue drain, and the frames of pending
// task coroutines, dropped unrun when the engine goes away.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The current engine's (an engine must exist).
    static TaskScheduler& Current();
    // Odd while a scheduler is alive; moves on when one is made or destroyed.
    static uint64_t CurrentEpoch();

    // Completes `state` once realtimeSinceStartup reaches `due`.
    void AddTimer(double due, std::shared_ptr<task_detail::StateBase> state);
    void Link(task_detail::FrameNode* node);
    void Unlink(task_detail::FrameNode* node);
    int pendingFrames() const { return m_FrameCount; }
    int pendingTimers() const { return static_cast<int>(m_Timers.size()); }

    // Phase 4: due delays complete, then queued continuations and callbacks run.
    void RunFrame();

private:
    struct Timer {
        double due;
        std::shared_ptr<task_detail::StateBase> state;
    };
    std::vector<Timer> m_Timers;
    task_detail::FrameNode* m_Frames = nullptr;
    int m_FrameCount = 0;
};

}  // namespace engine
