#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routine/CancellationToken.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/routine/TaskState.h"

namespace engine {

template <class T>
class Task;

namespace task_detail {

// Links the frame to the scheduler while it exists; the frame goes away by itself once the body ends.
struct PromiseBase {
    PromiseBase() : scheduler(&TaskScheduler::Current()) {}
    ~PromiseBase() { scheduler->Unlink(&node); }
    std::suspend_never initial_suspend() const noexcept { return {}; }  // tasks start eagerly
    std::suspend_never final_suspend() const noexcept { return {}; }
    TaskScheduler* scheduler;
    FrameNode node;
};

template <class T>
struct PromiseCommon : PromiseBase {
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
    Task<T> get_return_object();
    void unhandled_exception() { state->TryFail(std::current_exception()); }
};

template <class T>
struct Promise : PromiseCommon<T> {
    template <class U = T>
    requires std::convertible_to<U, T>
    void return_value(U&& value) {
        if (this->state->completed) return;
        this->state->value.emplace(std::forward<U>(value));
        this->state->Complete();
    }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    void return_void() {
        if (!state->completed) state->Complete();
    }
};

// Awaiting a task from a task coroutine: the awaiter always continues from the main-thread queue.
template <class T>
struct TaskAwaiter {
    std::shared_ptr<State<T>> state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> continuation) const { state->Await(continuation); }
    T await_resume() const {
        state->Check();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

}  // namespace task_detail

// An asynchronous operation that ends with a value (or none, for Task<void>) or an exception. A task
// coroutine starts at once; whoever awaits it continues from the main-thread queue in phase 4, never
// inside the code that completed it. Routines can await tasks too (polled once per frame).
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = task_detail::Promise<T>;
    using value_type = T;

    Task() = default;
    explicit Task(std::shared_ptr<task_detail::State<T>> state) : m_State(std::move(state)) {}

    bool valid() const { return m_State != nullptr; }
    bool isCompleted() const { return m_State && m_State->completed; }
    bool isFaulted() const { return m_State && m_State->completed && m_State->error != nullptr; }
    std::exception_ptr exception() const { return m_State ? m_State->error : nullptr; }

    // The value of a completed task; rethrows its exception; logic_error while it is pending.
    decltype(auto) Result() const {
        if (!m_State) throw std::logic_error("Task: empty task");
        m_State->Check();
        if constexpr (std::is_void_v<T>)
            return;
        else
            return static_cast<const T&>(*m_State->value);
    }

    // Fire and forget: an exception escaping the task is logged as an error.
    void Forget() const {
        if (m_State) m_State->Forget();
    }

    task_detail::TaskAwaiter<T> operator co_await() const {
        if (!m_State) throw std::logic_error("Task: awaiting an empty task");
        return {m_State};
    }

private:
    std::shared_ptr<task_detail::State<T>> m_State;
};

template <class T>
Task<T> task_detail::PromiseCommon<T>::get_return_object() {
    node.frame = std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this));
    scheduler->Link(&node);
    return Task<T>(state);
}

// Completes a task from outside (a callback of a service): the first completion wins, later ones are
// ignored.
template <class T = void>
class TaskCompletionSource {
public:
    // The state takes the epoch of the scheduler, so the scheduler must exist first.
    TaskCompletionSource() : m_State((TaskScheduler::Current(), std::make_shared<task_detail::State<T>>())) {}

    Task<T> task() const { return Task<T>(m_State); }
    bool isCompleted() const { return m_State->completed; }

    template <class U = T>
    requires(!std::is_void_v<T> && std::convertible_to<U, T>) bool TrySetResult(U&& value) {
        if (m_State->completed) return false;
        m_State->value.emplace(std::forward<U>(value));
        m_State->Complete();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (m_State->completed) return false;
        m_State->Complete();
        return true;
    }
    template <class U = T>
    requires(!std::is_void_v<T> && std::convertible_to<U, T>) void SetResult(U&& value) {
        TrySetResult(std::forward<U>(value));
    }
    void SetResult() requires std::is_void_v<T> { TrySetResult(); }

    bool TrySetException(std::exception_ptr error) { return m_State->TryFail(std::move(error)); }
    template <class E>
    requires std::derived_from<std::remove_cvref_t<E>, std::exception>
    bool TrySetException(E&& error) { return TrySetException(std::make_exception_ptr(std::forward<E>(error))); }
    void SetException(std::exception_ptr error) { TrySetException(std::move(error)); }
    template <class E>
    requires std::derived_from<std::remove_cvref_t<E>, std::exception>
    void SetException(E&& error) { TrySetException(std::forward<E>(error)); }
    bool TrySetCanceled() { return TrySetException(OperationCanceledException()); }

private:
    std::shared_ptr<task_detail::State<T>> m_State;
};

// Completes after `milliseconds` of real time (realtimeSinceStartup), also while the time scale is 0.
Task<void> Delay(int milliseconds);

template <class T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> source;
    source.SetResult(std::move(value));
    return source.task();
}
Task<void> CompletedTask();

// Waits for every task; rethrows the first exception (in list order) once all have ended.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace engine
