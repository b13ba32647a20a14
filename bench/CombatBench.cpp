// The game's own combat arena: the player in cover firing at the practice dummy, fire held (shots, casings,
// sounds, hits, reloads), and the frame in which the player dies. Times are per frame in nanoseconds,
// allocations are counted at every allocation function.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/templates/DummyReceiver.h"
#include "engine/world/Engine.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "tests/support/AllocationCounter.h"

namespace {
using Clock = std::chrono::steady_clock;

// The calling thread's own processor time: a frame's cost without the time other processes took the core.
int64_t ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Widened to 64 bits before the multiplication: 2 s and 5 ns give 2'000'000'005.
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
using test_support::AllocationCounter;

constexpr float kDt = 1.0f / 60.0f;
// Long enough for two magazines, their reloads and their casings, so every list and pool reached its size.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 3000;

// Picks the sample at position fraction * size in sorted order: of 3000 values, 0.99 takes index
// 2970 and 0.5 index 1500; a fraction of 1 is held to the last one. The vector comes by value
// because nth_element reorders it, while the caller still needs frame order.
double Percentile(std::vector<int64_t> values, double fraction) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return double(values[at]);
}

// SkipWithError only marks the run as failed and does not leave the benchmark, so callers must
// return on false.
bool Start(benchmark::State& state, content::HeldFire& run) {
    if (content::StartHeldFire(1, run, kWarmUpFrames + kMeasuredFrames)) return true;
    state.SkipWithError("the player did not get to aim at the dummy");
    return false;
}

// Steps one held-fire run past the warm-up, then samples wall time, thread time and allocations of
// each frame. The vectors get their full size up front, so storing a sample allocates nothing
// inside a counted frame.
void CombatHeldFire(benchmark::State& state) {
    std::vector<int64_t> times(kMeasuredFrames);
    std::vector<int64_t> cpuTimes(kMeasuredFrames);
    std::vector<uint64_t> allocations(kMeasuredFrames);
    for (auto _ : state) {
        engine::Engine engine;
        content::HeldFire run;
        if (!Start(state, run)) return;
        for (int i = 0; i < kWarmUpFrames; ++i) content::StepHeldFire(run);
        double total = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            // The readings are nested: allocations outermost, then the wall clock, with the thread
            // clock closest to the step.
            const uint64_t before = AllocationCounter::Total();
            const Clock::time_point start = Clock::now();
            const int64_t cpuStart = ThreadCpuNs();
            content::StepHeldFire(run);
            cpuTimes[static_cast<size_t>(i)] = ThreadCpuNs() - cpuStart;
            const Clock::time_point end = Clock::now();
            allocations[static_cast<size_t>(i)] = AllocationCounter::Total() - before;
            times[static_cast<size_t>(i)] = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
            total += std::chrono::duration<double>(end - start).count();
        }
        // Only the sum of the measured frames is reported as the iteration's time; building the
        // engine and warming up stay out of it.
        state.SetIterationTime(total);
        state.counters["shots_hit"] = double(run.dummy->hits.size());
    }
    uint64_t allocationCount = 0;
    int allocatingFrames = 0;
    int firstAllocating = -1;
    for (size_t i = 0; i < allocations.size(); ++i) {
        allocationCount += allocations[i];
        if (allocations[i] == 0) continue;
        ++allocatingFrames;
        // Frames are numbered from the start of the run, so index 0 is reported as 600; -1 stays
        // when no measured frame allocated.
        if (firstAllocating < 0) firstAllocating = kWarmUpFrames + static_cast<int>(i);
    }
    const auto worst = std::max_element(times.begin(), times.end());
    state.counters["frames"] = kMeasuredFrames;
    state.counters["median_ns"] = Percentile(times, 0.5);
    state.counters["p99_ns"] = Percentile(times, 0.99);
    state.counters["worst_ns"] = double(*worst);
    state.counters["cpu_median_ns"] = Percentile(cpuTimes, 0.5);
    state.counters["cpu_p99_ns"] = Percentile(cpuTimes, 0.99);
    state.counters["cpu_worst_ns"] = double(*std::max_element(cpuTimes.begin(), cpuTimes.end()));
    // Percentile worked on copies, so times is still in frame order and the iterator's distance
    // gives the frame: index 12 is reported as 612.
    state.counters["worst_frame"] = double(kWarmUpFrames + (worst - times.begin()));
    state.counters["allocs_per_frame"] = double(allocationCount) / kMeasuredFrames;
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["first_allocating_frame"] = firstAllocating;
}
// One iteration, since a second would overwrite the samples of the first.
BENCHMARK(CombatHeldFire)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame of a fatal hit under held fire: the death camera, the death sound and music, the popup's timer.
void PlayerDeathFrame(benchmark::State& state) {
    int64_t worst = 0;
    int64_t worstCpu = 0;
    uint64_t allocationCount = 0;
    int64_t deaths = 0;
    // The fatal hit ends a run, so each iteration builds a new engine and run; the manual time
    // covers the fatal frame alone.
    for (auto _ : state) {
        engine::Engine engine;
        content::HeldFire run;
        if (!Start(state, run)) return;
        for (int i = 0; i < 60; ++i) content::StepHeldFire(run);
        const uint64_t before = AllocationCounter::Total();
        const Clock::time_point start = Clock::now();
        const int64_t cpuStart = ThreadCpuNs();
        // The damage call and the step that follows are timed together, so work done at once and
        // work left to the frame both count.
        run.health->DoDamage(1e6f, run.dummy->transform(), false, drennvale::EnemyType::Soldier);
        engine.Step(kDt);
        worstCpu = std::max(worstCpu, ThreadCpuNs() - cpuStart);
        const Clock::time_point end = Clock::now();
        allocationCount += AllocationCounter::Total() - before;
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
        worst = std::max(worst, ns);
        deaths += run.health->IsDead() ? 1 : 0;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double runs = double(state.iterations() ? state.iterations() : 1);
    state.counters["worst_ns"] = double(worst);
    state.counters["cpu_worst_ns"] = double(worstCpu);
    state.counters["allocs_per_death"] = double(allocationCount) / runs;
    // A share: 1 when the player was dead after every iteration, 0.95 for 19 of 20. Below 1, the
    // other figures include frames without a death.
    state.counters["died"] = double(deaths) / runs;
}
BENCHMARK(PlayerDeathFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace
