// What a steady frame of the combat arena costs the heap: nothing, shots, hits, casings, sounds and
// reloads included. Counted at every allocation function on this thread, so a regression fails here
// rather than as a slower benchmark.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/templates/DummyReceiver.h"
#include "engine/world/Engine.h"
#include "game/combat/InteractiveWeapon.h"
#include "tests/support/AllocationCounter.h"

namespace content {
namespace {

using test_support::AllocationScope;

TEST(CombatFrameCost, SteadyFramesUnderHeldFireMakeNoHeapAllocation) {
    if (!test_support::kAllocationsCounted) GTEST_SKIP() << "the sanitizers own the allocation functions";
    constexpr int kWarmUpFrames = 600;   // two magazines and their reloads: lists and pools at their size
    constexpr int kCheckedFrames = 600;  // two more
    engine::Engine engine;
    HeldFire run;
    ASSERT_TRUE(StartHeldFire(1, run, kWarmUpFrames + kCheckedFrames));
    for (int i = 0; i < kWarmUpFrames; ++i) StepHeldFire(run);

    const size_t hitsBefore = run.dummy->hits.size();
    int reloads = 0;
    bool wasEmpty = false;
    std::vector<int> allocatingFrames;
    allocatingFrames.reserve(kCheckedFrames);
    for (int i = 0; i < kCheckedFrames; ++i) {
        AllocationScope frame;
        StepHeldFire(run);
        if (frame.count() > 0) allocatingFrames.push_back(kWarmUpFrames + i);
        if (wasEmpty && run.weapon->mag > 0) ++reloads;
        wasEmpty = run.weapon->mag == 0;
    }
    EXPECT_TRUE(allocatingFrames.empty()) << allocatingFrames.size() << " frames allocated, the first "
                                          << (allocatingFrames.empty() ? -1 : allocatingFrames.front());
    // The frames checked did fire, hit and reload.
    EXPECT_GT(run.dummy->hits.size(), hitsBefore + 10);
    EXPECT_GE(reloads, 1);
}

}  // namespace
}  // namespace content
