// Cost of a delayed call scheduled and fired, and of a routine resumed, with heap allocations per
// operation (both must be 0 in steady state; a routine's frame is allocated once when it starts).
#include <benchmark/benchmark.h>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace {
using namespace engine;
constexpr float kDt = 1.0f / 60.0f;

class Caller : public Kestrane {
public:
    void Ping() { ++pings; }
    int pings = 0;
    // Ties the text name used with Invoke to the member function, so the name here and in the
    // Invoke call must match. The function-local static is built once, on first use.
    static const MethodTable<Caller>& Methods() {
        static const MethodTable<Caller> table{{"Ping", &Caller::Ping}};
        return table;
    }
};

class Looper : public Kestrane {
public:
    // Never ends by itself: each resume runs one turn of the loop, so steps grows by one and the
    // routine waits for the next frame again.
    Routine Loop() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    int steps = 0;
};

// Each component schedules one call per frame that fires in the same frame.
void DelayedCallScheduledAndFired(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<Caller*> callers;
    for (int i = 0; i < count; ++i) callers.push_back(GameObject::Create("c")->AddComponent<Caller>());
    // Scheduling and the step that fires the calls are measured together, so ns_per_call covers
    // both.
    auto frame = [&] {
        for (Caller* c : callers) c->Invoke("Ping", 0.0f);
        engine.Step(kDt);
    };
    for (int i = 0; i < 3; ++i) frame();  // lists reach their capacity

    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t calls = 0;
    for (auto _ : state) {
        frame();
        calls += count;
    }
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    // kIsRate divides the count by the time and kInvert turns the result over: 100 calls in 25
    // microseconds give 250 nanoseconds per call.
    state.counters["ns_per_call"] =
        benchmark::Counter(double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = double(allocations) / double(calls ? calls : 1);
}
BENCHMARK(DelayedCallScheduledAndFired)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RoutineResumed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) {
        auto* looper = GameObject::Create("r")->AddComponent<Looper>();
        // Started before the counting begins, so the allocation of each routine's frame stays out
        // of allocs_per_resume.
        looper->StartRoutine(looper->Loop());
    }
    engine.StepFrames(3, kDt);

    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t resumes = 0;
    for (auto _ : state) {
        engine.Step(kDt);
        // Counted as one resume per looper and step, not read from the loopers, so it holds only
        // while Loop waits exactly one frame per turn.
        resumes += count;
    }
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    state.counters["ns_per_resume"] =
        benchmark::Counter(double(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_resume"] = double(allocations) / double(resumes ? resumes : 1);
}
BENCHMARK(RoutineResumed)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
