/*
 * Keeps the frames of unfinished tasks, completes timers and hands the continuations of completed
 * tasks to the main-thread queue. RunFrame completes due timers first and then drains the queue,
 * so a task waiting on a delay continues in the same call. Each state remembers the epoch it was
 * made in; a completion from an older epoch queues nothing, because the waiting frames were
 * destroyed with their scheduler.
 */
#include "engine/routine/TaskScheduler.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/world/Time.h"

namespace engine {
namespace {
// Goes up by one when a scheduler is made and again when it is destroyed. With one scheduler at a
// time it is odd while one lives: 1, then 2 after its end, 3 for the next.
std::atomic<uint64_t> g_Epoch{0};
constexpr double kRealTimeEpsilon = 1e-6;
}  // namespace

TaskScheduler::TaskScheduler() {
    g_Epoch.fetch_add(1);
    MainThreadQueue::Clear();  // leftovers posted for an engine that is gone
}

TaskScheduler::~TaskScheduler() {
    g_Epoch.fetch_add(1);  // from here on, completions queue nothing
    while (m_Frames) {
        task_detail::FrameNode* node = m_Frames;
        // Unlinked before destruction; the promise's destructor unlinks again and returns early on
        // the cleared flag. The head is read anew each round, since destroying a frame may change
        // the list.
        Unlink(node);
        node->frame.destroy();
    }
    m_Timers.clear();
    MainThreadQueue::Clear();
}

TaskScheduler& TaskScheduler::Current() { return RoutineSystem::Get().tasks(); }

uint64_t TaskScheduler::CurrentEpoch() { return g_Epoch.load(); }

void TaskScheduler::AddTimer(double due, std::shared_ptr<task_detail::StateBase> state) {
    m_Timers.push_back(Timer{due, std::move(state)});
}

void TaskScheduler::Link(task_detail::FrameNode* node) {
    node->prev = nullptr;
    node->next = m_Frames;
    if (m_Frames) m_Frames->prev = node;
    m_Frames = node;
    node->linked = true;
    ++m_FrameCount;
}

void TaskScheduler::Unlink(task_detail::FrameNode* node) {
    if (!node->linked) return;
    if (node->prev)
        node->prev->next = node->next;
    else
        m_Frames = node->next;
    if (node->next) node->next->prev = node->prev;
    node->prev = node->next = nullptr;
    node->linked = false;
    --m_FrameCount;
}

void TaskScheduler::RunFrame() {
    if (!m_Timers.empty()) {
        const double now = Time::realtimeSinceStartupAsDouble() + kRealTimeEpsilon;
        // Stable compaction: delays due together complete in the order they were made.
        size_t kept = 0;
        // With dues 1.0, 3.0 and 1.2 at time 2.0, the first and third complete, the second moves
        // to index 0 and the list shrinks to one.
        for (size_t i = 0; i < m_Timers.size(); ++i) {
            if (m_Timers[i].due <= now) {
                std::shared_ptr<task_detail::StateBase> state = std::move(m_Timers[i].state);
                if (!state->completed) state->Complete();
            } else {
                if (kept != i) m_Timers[kept] = std::move(m_Timers[i]);
                ++kept;
            }
        }
        m_Timers.resize(kept);
    }
    MainThreadQueue::Drain();
}

namespace task_detail {

StateBase::StateBase() : epoch(TaskScheduler::CurrentEpoch()) {}

void StateBase::Complete() {
    completed = true;
    // Logged once: here if Forget came before completion, in Forget if it came after.
    if (error && forgotten) Log::Error("Unhandled exception in a forgotten task: ", DescribeException(error));
    const bool current = epoch == TaskScheduler::CurrentEpoch() && (epoch & 1u) == 1u;
    if (current)
        for (auto continuation : continuations) MainThreadQueue::PostResume(continuation);
    continuations.clear();
}

bool StateBase::TryFail(std::exception_ptr failure) {
    if (completed) return false;
    // A null failure is replaced, so a failed task has an error for Check to rethrow.
    error =
        failure ? std::move(failure) : std::make_exception_ptr(std::logic_error("Task failed without an exception"));
    Complete();
    return true;
}

void StateBase::Await(std::coroutine_handle<> continuation) {
    if (!completed) {
        continuations.push_back(continuation);
        return;
    }
    // Queued even though the result is there, so the awaiting code doesn't run inside this call.
    if (epoch == TaskScheduler::CurrentEpoch()) MainThreadQueue::PostResume(continuation);
}

void StateBase::Forget() {
    if (forgotten) return;
    forgotten = true;
    if (completed && error) Log::Error("Unhandled exception in a forgotten task: ", DescribeException(error));
}

void StateBase::Check() const {
    if (!completed) throw std::logic_error("Task: the result was read before the task completed");
    if (error) std::rethrow_exception(error);
}

}  // namespace task_detail
}  // namespace engine
