#include "engine/routine/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {
struct Item {
    std::coroutine_handle<> continuation;
    std::function<void()> action;
};
struct Queue {
    std::mutex mutex;
    std::vector<Item> incoming;
    std::vector<Item> running;
};
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
constexpr int kMaxRounds = 1000;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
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

size_t MainThreadQueue::pendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.incoming.size();
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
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
            try {
                item.action();
            } catch (...) {
                Log::Error("Exception in a main-thread callback: ", DescribeException(std::current_exception()));
            }
        }
        q.running.clear();
    }
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::vector<Item> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.incoming);
    }
    // Destroyed outside the lock: a callback's captures may post again from their destructors.
}

}  // namespace engine
