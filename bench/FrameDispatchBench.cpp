// Cost of the frame loop's dispatch per component, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace {
using namespace engine;

class Ticking : public Kestrane {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};
class Silent : public Kestrane {};

void FrameDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("c");
        if (i % 2 == 0)
            go->AddComponent<Ticking>();
        else
            go->AddComponent<Silent>();
    }
    engine.StepFrames(3, 1.0f / 60.0f);  // starts done, lists settled

    uint64_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    uint64_t allocations = bench::Allocations() - before;
    state.counters["ns_per_component"] = benchmark::Counter(
        double(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(FrameDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components without hooks only: a frame costs the same whatever their number.
void IdleComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("c")->AddComponent<Silent>();
    engine.StepFrames(3, 1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(IdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
}  // namespace
