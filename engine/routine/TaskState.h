#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace engine::task_detail {

// What a task carries: a value or an exception once completed, and the coroutines awaiting it. Only the
// first completion counts.
struct StateBase {
    StateBase();
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    // Marks the state completed and queues its awaiters on the main-thread queue (never inline).
    void Complete();
    bool TryFail(std::exception_ptr error);
    void Await(std::coroutine_handle<> continuation);
    void Forget();
    // Throws the stored exception, or logic_error while still pending.
    void Check() const;

    bool completed = false;
    bool forgotten = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;
    uint64_t epoch = 0;  // the task scheduler it belongs to; continuations of an older one are dropped
};

template <class T>
struct State : StateBase {
    std::optional<T> value;
};

template <>
struct State<void> : StateBase {};

// A task coroutine's frame, linked while it exists so that the scheduler can drop the pending ones.
struct FrameNode {
    FrameNode* prev = nullptr;
    FrameNode* next = nullptr;
    std::coroutine_handle<> frame;
    bool linked = false;
};

}  // namespace engine::task_detail
