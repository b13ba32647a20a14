/*
 * Tests tasks, whose continuations run from a queue that the engine works off during a step and
 * not inside the call that completes the task. The tests complete a TaskCompletionSource or let a
 * Delay run out, step the Engine, and then look at the awaiting task, the trace or the log. Other
 * threads hand work over through MainThreadQueue. What is still pending belongs to the running
 * Engine and is dropped with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/Task.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {
constexpr float kDt = 0.125f;

struct TaskTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> trace;
};

// trace is held by reference across the wait, so the vector has to outlive the coroutine's last
// step; the fixture's member does.
Task<void> AfterDelay(int ms, std::vector<std::string>& trace) {
    co_await Delay(ms);
    trace.push_back("delay done @" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, DelayRunsOnSimulatedRealTimeAlsoAtTimeScaleZero) {
    for (float scale : {1.0f, 0.0f}) {
        trace.clear();
        Time::SetTimeScale(scale);
        // Both passes share one engine, so frames go on counting: the first pass starts at 0 and
        // ends at 4, the second starts at 4 and ends at 8. 500 ms are four frames of 125 ms at
        // either scale.
        const int start = Time::frameCount();
        Task<void> delay = Delay(500);
        AfterDelay(500, trace).Forget();
        engine.StepFrames(3, kDt);
        EXPECT_FALSE(delay.isCompleted());
        engine.Step(kDt);
        EXPECT_TRUE(delay.isCompleted());
        EXPECT_EQ(trace, (std::vector<std::string>{"delay done @" + std::to_string(start + 4)}));
    }
}

TEST_F(TaskTest, FirstCompletionWins) {
    TaskCompletionSource<int> source;
    Task<int> task = source.task();
    EXPECT_FALSE(task.isCompleted());
    EXPECT_THROW(task.Result(), std::logic_error);
    source.SetResult(1);
    // From here on the outcome is fixed. The Set calls drop a late result silently, while the
    // TrySet calls report it with false.
    source.SetResult(2);
    source.SetException(std::runtime_error("late failure"));
    EXPECT_FALSE(source.TrySetResult(3));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_TRUE(task.isCompleted());
    EXPECT_FALSE(task.isFaulted());
    EXPECT_EQ(task.Result(), 1);

    TaskCompletionSource<void> failing;
    EXPECT_TRUE(failing.TrySetException(std::runtime_error("first")));
    failing.SetResult();
    EXPECT_TRUE(failing.task().isFaulted());
    EXPECT_THROW(failing.task().Result(), std::runtime_error);
}

Task<int> Doubled(Task<int> input) {
    const int value = co_await input;
    co_return value * 2;
}

Task<void> Catch(Task<int> input, std::vector<std::string>& trace) {
    try {
        co_await input;
        trace.push_back("no exception");
    } catch (const std::runtime_error& e) {
        trace.push_back(std::string("caught ") + e.what());
    }
}

TEST_F(TaskTest, ExceptionReachesTheAwaiter) {
    TaskCompletionSource<int> source;
    Task<void> catching = Catch(source.task(), trace);
    // Two tasks await one source and both get its exception. Catch handles it and completes;
    // Doubled does not, so the exception becomes its own fault and comes out of Result().
    Task<int> doubled = Doubled(source.task());
    source.SetException(std::runtime_error("backend down"));
    engine.Step(kDt);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught backend down"}));
    EXPECT_TRUE(catching.isCompleted());
    EXPECT_TRUE(doubled.isFaulted());
    EXPECT_THROW(doubled.Result(), std::runtime_error);
}

TEST_F(TaskTest, ContinuationsNeverRunInline) {
    TaskCompletionSource<int> source;
    Task<int> doubled = Doubled(source.task());
    source.SetResult(21);
    EXPECT_FALSE(doubled.isCompleted()) << "the awaiter ran inside SetResult";
    engine.Step(kDt);
    ASSERT_TRUE(doubled.isCompleted());
    EXPECT_EQ(doubled.Result(), 42);

    // Awaiting a task that has already completed also continues from the queue.
    Task<int> again = Doubled(doubled);
    EXPECT_FALSE(again.isCompleted());
    engine.Step(kDt);
    EXPECT_EQ(again.Result(), 84);
}

Task<void> Explodes() {
    co_await Delay(100);
    throw std::runtime_error("kaput");
}

TEST_F(TaskTest, ForgottenTaskExceptionIsLogged) {
    LogCapture capture;
    Explodes().Forget();
    EXPECT_TRUE(capture.Errors().empty());
    // The 100 ms delay ends within this single 125 ms step, and the throw behind it happens in the
    // same step.
    engine.Step(kDt);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Unhandled exception in a forgotten task: kaput"}));

    // Forgetting a task that has already failed logs at once.
    capture.Clear();
    TaskCompletionSource<void> source;
    source.SetException(std::runtime_error("already failed"));
    source.task().Forget();
    EXPECT_TRUE(capture.ContainsError("already failed"));
}

TEST_F(TaskTest, CancellationIsSeenWhereChecked) {
    CancellationTokenSource cts;
    CancellationToken token = cts.token();
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    cts.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    // Cancel only sets a state that the token reports; nothing is interrupted, and code notices it
    // where it asks.
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTask) {
    TaskCompletionSource<int> a, b;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.task(), b.task()});
    b.SetResult(2);
    engine.Step(kDt);
    EXPECT_FALSE(all.isCompleted());
    a.SetResult(1);
    engine.Step(kDt);
    ASSERT_TRUE(all.isCompleted());
    // Results keep the order of the input tasks, not of completion: b finished first, but its 2
    // stays second.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> c, d;
    Task<void> failed = WhenAll(std::vector<Task<void>>{c.task(), d.task()});
    c.SetException(std::runtime_error("c failed"));
    engine.Step(kDt);
    EXPECT_FALSE(failed.isCompleted()) << "WhenAll waits for the others before failing";
    d.SetResult();
    engine.Step(kDt);
    EXPECT_TRUE(failed.isFaulted());
}

TEST_F(TaskTest, PostFromAnotherThreadRunsOnTheMainThreadInPhaseFour) {
    TaskCompletionSource<std::string> source;
    // The task and the vector are parameters because captures would dangle: the closure is a
    // temporary that dies at the end of this statement, while the coroutine goes on waiting.
    // Parameters live in its frame.
    Task<void> waiting = [](Task<std::string> t, std::vector<std::string>& out) -> Task<void> {
        out.push_back(co_await t);
    }(source.task(), trace);
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    std::thread worker([&] {
        MainThreadQueue::Post([&] {
            onMain = std::this_thread::get_id() == mainThread;
            source.SetResult("answer");
        });
    });
    // Joining first makes sure that the callback is queued before the step. The callback uses
    // locals by reference, which are still alive when the step runs it.
    worker.join();
    EXPECT_TRUE(trace.empty());
    engine.Step(kDt);  // the callback and the continuation it queued both run in this frame
    EXPECT_TRUE(onMain);
    EXPECT_EQ(trace, (std::vector<std::string>{"answer"}));
    EXPECT_TRUE(waiting.isCompleted());
}

TEST_F(TaskTest, PhaseFourOrderIsRoutinesThenDelayedCallsThenTasks) {
    struct Probe : Kestrane {
        std::vector<std::string>* trace = nullptr;
        void Update() override {
            if (Time::frameCount() != 1) return;
            trace->push_back("Update");
            StartRoutine(Resume());
            // With zero delay the call still comes in this same frame, as delayed calls are raised
            // after Update and before LateUpdate.
            Invoke("Call", 0.0f);
            // Copies the pointer to the vector instead of capturing this, so the callback does not
            // depend on the component.
            MainThreadQueue::Post([t = trace] { t->push_back("task"); });
        }
        void LateUpdate() override {
            if (Time::frameCount() == 1) trace->push_back("LateUpdate");
        }
        void Call() { trace->push_back("delayed call"); }
        Routine Resume() {
            co_await EndOfFrame();
            trace->push_back("end of frame");
            co_await NextFrame();
            trace->push_back("next frame");
        }
        static const MethodTable<Probe>& Methods() {
            static const MethodTable<Probe> table{{"Call", &Probe::Call}};
            return table;
        }
    };
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->trace = &trace;
    engine.StepFrames(2, kDt);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Update", "delayed call", "task", "LateUpdate", "end of frame", "next frame"}));
}

Task<int> NeverAnswered(Task<int> input, bool& ran) {
    const int value = co_await input;
    ran = true;
    co_return value;
}

TEST(TaskShutdown, PendingTasksAreDroppedWithTheEngine) {
    // Declared outside the engine's scope so that it survives the engine and can still be
    // completed afterwards.
    std::optional<TaskCompletionSource<int>> source;
    bool ran = false;
    {
        Engine engine;
        source.emplace();
        NeverAnswered(source->task(), ran).Forget();
        Delay(1000).Forget();
        MainThreadQueue::Post([&] { ran = true; });
        // Only the frame of NeverAnswered counts here; the delay and the posted callback add
        // nothing to this number.
        EXPECT_EQ(RoutineSystem::Get().tasks().pendingFrames(), 1);
    }
    source->SetResult(5);  // its awaiter's frame is gone: nothing may run
    // A second engine shows that neither the posted callback nor the awaiter was carried over from
    // the first.
    Engine next;
    next.StepFrames(2, kDt);
    EXPECT_FALSE(ran);
}

// A plain TEST, as the fixture would bring an engine along.
TEST(TaskShutdown, TasksNeedAnEngine) { EXPECT_THROW(Delay(10), std::logic_error); }

}  // namespace
