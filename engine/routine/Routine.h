#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/CustomYield.h"
#include "engine/routine/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;
struct RoutinePromise;

// Identifies a started routine. Empty when the start failed; safe to keep after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True until the routine finishes or is stopped.
    bool running() const;
    bool empty() const { return m_Generation == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : m_Index(index), m_Generation(generation) {}
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;  // 0: no routine
};

// The return type of a routine: `Routine Fade() { co_await Seconds(1); ... }`. The coroutine frame is
// made when the function is called and does nothing until a component starts it (StartRoutine, or
// `co_await` inside another routine). A routine never started is discarded with its frame.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend struct RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<RoutinePromise> handle) : m_Handle(handle) {}
    std::coroutine_handle<RoutinePromise> Release() { return std::exchange(m_Handle, {}); }
    std::coroutine_handle<RoutinePromise> m_Handle;
};

// What a suspended routine waits for; the scheduler keeps it in the routine's slot.
enum class RoutineWaitKind : uint8_t {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    Until,
    While,
    Polled,
    EndOfFrame,
    FixedStep
};

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0.0;
    // For Until/While/Polled: the condition, read through the awaiter that lives in the routine's frame.
    bool (*poll)(void*) = nullptr;
    void* context = nullptr;
};

namespace routine_detail {
void Suspend(std::coroutine_handle<RoutinePromise> routine, const RoutineWait& wait);

struct AwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes on the next frame, after Update.
struct NextFrame : routine_detail::AwaitBase {
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        routine_detail::Suspend(h, {RoutineWaitKind::NextFrame});
    }
};

// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
struct Seconds : routine_detail::AwaitBase {
    explicit Seconds(float seconds) : seconds(seconds) {}
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        routine_detail::Suspend(h, {RoutineWaitKind::Seconds, seconds});
    }
    float seconds;
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct RealSeconds : routine_detail::AwaitBase {
    explicit RealSeconds(float seconds) : seconds(seconds) {}
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        routine_detail::Suspend(h, {RoutineWaitKind::RealSeconds, seconds});
    }
    float seconds;
};

namespace routine_detail {
// A wait on a condition, read once per frame through this awaiter, which lives in the routine's frame.
template <class Pred, RoutineWaitKind Kind>
struct ConditionWait : AwaitBase {
    explicit ConditionWait(Pred pred) : pred(std::move(pred)) {}
    void await_suspend(std::coroutine_handle<RoutinePromise> h) { Suspend(h, {Kind, 0.0, &Poll, this}); }
    static bool Poll(void* self) { return static_cast<bool>(static_cast<ConditionWait*>(self)->pred()); }
    Pred pred;
};
}  // namespace routine_detail

// Resumes on the first frame (after the current one) on which `pred()` is true.
template <class Pred>
struct Until : routine_detail::ConditionWait<Pred, RoutineWaitKind::Until> {
    explicit Until(Pred pred) : routine_detail::ConditionWait<Pred, RoutineWaitKind::Until>(std::move(pred)) {}
};
template <class Pred>
Until(Pred) -> Until<Pred>;

// Resumes on the first frame (after the current one) on which `pred()` is false.
template <class Pred>
struct While : routine_detail::ConditionWait<Pred, RoutineWaitKind::While> {
    explicit While(Pred pred) : routine_detail::ConditionWait<Pred, RoutineWaitKind::While>(std::move(pred)) {}
};
template <class Pred>
While(Pred) -> While<Pred>;

// Resumes after LateUpdate of the current frame (or of the next one when already past it).
struct EndOfFrame : routine_detail::AwaitBase {
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        routine_detail::Suspend(h, {RoutineWaitKind::EndOfFrame});
    }
};

// Resumes after the next fixed-update step (none run while the time scale is 0).
struct FixedStep : routine_detail::AwaitBase {
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const {
        routine_detail::Suspend(h, {RoutineWaitKind::FixedStep});
    }
};

// An asynchronous operation a routine can wait on by polling: a Task, for instance.
template <class Op>
concept PolledOperation = requires(const Op& op) {
    { op.isCompleted() } -> std::convertible_to<bool>;
    op.Result();
};

namespace routine_detail {
// Waits on a nested routine; a routine given by value belongs to the waiting one (stopped with it, and
// its exception is rethrown at the wait).
struct ChildAwaiter {
    RoutinePromise& parent;
    Routine child;
    RoutineHandle started;
    bool await_ready();
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume();
    static bool Poll(void* self);
};

struct HandleAwaiter {
    RoutineHandle handle;
    bool await_ready() const { return !handle.running(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        Suspend(h, {RoutineWaitKind::Polled, 0.0, &Poll, this});
    }
    void await_resume() const noexcept {}
    static bool Poll(void* self) { return !static_cast<HandleAwaiter*>(self)->handle.running(); }
};

struct YieldAwaiter {
    CustomYield* yield;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        Suspend(h, {RoutineWaitKind::Polled, 0.0, &Poll, this});
    }
    void await_resume() const noexcept {}
    static bool Poll(void* self) { return !static_cast<YieldAwaiter*>(self)->yield->keepWaiting(); }
};

template <class Op>
struct OperationAwaiter {
    Op op;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        Suspend(h, {RoutineWaitKind::Polled, 0.0, &Poll, this});
    }
    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<decltype(op.Result())>)
            op.Result();
        else
            return std::remove_cvref_t<decltype(op.Result())>(op.Result());
    }
    static bool Poll(void* self) { return static_cast<OperationAwaiter*>(self)->op.isCompleted(); }
};
}  // namespace routine_detail

struct RoutinePromise {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    std::exception_ptr error;       // escaped the routine's body
    std::exception_ptr childError;  // escaped an owned nested routine; rethrown at its wait

    // Frames come from the routine frame pool.
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Release(frame, size); }

    Routine get_return_object() noexcept { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    template <class A>
    decltype(auto) await_transform(A&& awaited) {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, Routine>) {
            return routine_detail::ChildAwaiter{*this, std::move(awaited), {}};
        } else if constexpr (std::is_same_v<D, RoutineHandle>) {
            return routine_detail::HandleAwaiter{awaited};
        } else if constexpr (std::is_base_of_v<CustomYield, D>) {
            return routine_detail::YieldAwaiter{const_cast<CustomYield*>(static_cast<const CustomYield*>(&awaited))};
        } else if constexpr (PolledOperation<D>) {
            return routine_detail::OperationAwaiter<D>{awaited};
        } else {
            return std::forward<A>(awaited);
        }
    }
};

}  // namespace engine
