/*
 * Collects callbacks and coroutine continuations under a mutex and runs them from Drain with the
 * mutex released, so running work can post more. Drain runs the ripe delayed items first, then
 * takes `incoming` in rounds, each round running what the one before it queued. The static methods
 * share one queue.
 */
#include "engine/routine/MainThreadQueue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/Time.h"

namespace engine {
namespace {
// Holds either a continuation or an action; Drain looks at the continuation first.
struct Item {
    std::coroutine_handle<> continuation;
    std::function<void()> action;
};
struct Later {
    int frame;
    std::uint64_t order;
    std::function<void()> action;
};
// The mutex guards `incoming` and `later`, which posting fills; `running` and `ripe` are Drain's
// working lists.
struct Queue {
    std::mutex mutex;
    std::vector<Item> incoming;
    std::vector<Item> running;
    std::vector<Later> later;
    std::vector<Later> ripe;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
// Whatever is still queued after this many rounds stays in `incoming` for the next Drain.
constexpr int kMaxRounds = 1000;

// Logs an exception instead of passing it on, so one failing callback does not keep the rest from
// running.
void Run(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        Log::Error("Exception in a main-thread callback: ", DescribeException(std::current_exception()));
    }
}

// Moves what may run in this frame to `ripe`, in order.
void TakeRipe(Queue& q) {
    const int frame = Time::frameCount();
    std::lock_guard lock(q.mutex);
    size_t kept = 0;
    for (size_t i = 0; i < q.later.size(); ++i) {
        // An item posted for frame 10 stays while the frame count is 10 and is taken at the first
        // drain in frame 11.
        if (q.later[i].frame != frame) {
            q.ripe.push_back(std::move(q.later[i]));
        } else {
            if (kept != i) q.later[kept] = std::move(q.later[i]);
            ++kept;
        }
    }
    q.later.erase(q.later.begin() + static_cast<std::ptrdiff_t>(kept), q.later.end());
    std::sort(q.ripe.begin(), q.ripe.end(), [](const Later& a, const Later& b) { return a.order < b.order; });
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    // An empty function would throw when called, so it is not queued.
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.incoming.push_back(Item{{}, std::move(action)});
}

void MainThreadQueue::PostResume(std::coroutine_handle<> continuation) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.incoming.push_back(Item{continuation, {}});
}

void MainThreadQueue::PostAfterFrame(int frame, std::uint64_t order, std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.later.push_back(Later{frame, order, std::move(action)});
}

size_t MainThreadQueue::pendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.incoming.size() + q.later.size();
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    TakeRipe(q);
    for (Later& item : q.ripe) Run(item.action);
    q.ripe.clear();
    for (int round = 0; round < kMaxRounds; ++round) {
        {
            std::lock_guard lock(q.mutex);
            if (q.incoming.empty()) return;
            q.running.swap(q.incoming);
        }
        for (size_t i = 0; i < q.running.size(); ++i) {
            Item& item = q.running[i];
            if (item.continuation) {
                item.continuation.resume();  // a task's frame keeps its own exceptions
                continue;
            }
            Run(item.action);
        }
        // Must be empty before the next swap, or finished items would return to `incoming` and run
        // again.
        q.running.clear();
    }
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::vector<Item> dropped;
    std::vector<Later> droppedLater;
    {
        std::lock_guard lock(q.mutex);
        // Continuations are dropped without being resumed or destroyed.
        dropped.swap(q.incoming);
        droppedLater.swap(q.later);
    }
    // Destroyed outside the lock: a callback's captures may post again from their destructors.
}

}  // namespace engine
