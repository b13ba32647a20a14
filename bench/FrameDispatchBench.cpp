// Cost of the frame loop's dispatch per component, with and without an update hook, and heap allocations
// per steady frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "tests/support/AllocationCounter.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

class Ticking : public Kestrane {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};
class Silent : public Kestrane {};

template <class Script>
void Dispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) GameObject::Create("c")->AddComponent<Script>();
    engine.StepFrames(3, 1.0f / 60.0f);  // starts done, lists settled

    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t frames = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    const double done = double(frames ? frames : 1);
    state.counters["components"] = count;
    state.counters["ns_per_component"] = ns / (done * count);
    state.counters["allocs_per_frame"] = double(allocations) / done;
}

// Every component has an update: the frame's cost grows with their number.
void FrameDispatchWithUpdate(benchmark::State& state) { Dispatch<Ticking>(state); }
BENCHMARK(FrameDispatchWithUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components without hooks only: a frame costs the same whatever their number.
void FrameDispatchWithoutUpdate(benchmark::State& state) { Dispatch<Silent>(state); }
BENCHMARK(FrameDispatchWithoutUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
