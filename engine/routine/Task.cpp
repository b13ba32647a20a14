/*
 * Builds ready-made tasks from shared states and timers, and one that joins others.
 */
#include "engine/routine/Task.h"

#include <algorithm>

#include "engine/world/Time.h"

namespace engine {

Task<void> Delay(int milliseconds) {
    TaskScheduler& scheduler = TaskScheduler::Current();
    auto state = std::make_shared<task_detail::State<void>>();
    // Negative delays count as 0; 250 ms is due 0.25 s from now.
    scheduler.AddTimer(Time::realtimeSinceStartupAsDouble() + std::max(0, milliseconds) / 1000.0, state);
    return Task<void>(state);
}

Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    source.SetResult();
    return source.task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            // Awaited one by one; a failure is kept so the remaining tasks are still awaited.
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
