// Cost of the profile service's per-frame energy check with a loaded profile whose energy is not due,
// and its heap allocations per check (must be 0).
#include <benchmark/benchmark.h>

#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "tests/support/AllocationCounter.h"

namespace {

void EnergyCheckPerFrame(benchmark::State& state) {
    engine::Engine engine;
    drennvale::PlayerProfile::Reset();
    drennvale::MyProfile::Reset();
    drennvale::PlayerProfile::loaded = true;
    auto& energy = drennvale::PlayerProfile::energyData;
    energy.energy = 3;
    energy.maxEnergy = 30;
    energy.rechargeDuration = 300000;
    drennvale::MyProfile::SetBackendTimestamp(1767225600000LL);
    energy.energyTime = 1767225600000LL;  // the next point is five minutes away
    drennvale::MyProfile& profile = *engine::GameObject::Create("MyProfile")->AddComponent<drennvale::MyProfile>();
    profile.updatingEnergy = false;

    const uint64_t before = test_support::AllocationCounter::Total();
    int64_t checks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.EnergyCheckDue());
        ++checks;
    }
    const uint64_t allocations = test_support::AllocationCounter::Total() - before;
    state.counters["ns_per_check"] =
        benchmark::Counter(double(checks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_check"] = double(allocations) / double(checks ? checks : 1);
    drennvale::PlayerProfile::Reset();
}
BENCHMARK(EnergyCheckPerFrame);

}  // namespace
