/*
 * Checks that routine frames are reused from a pool instead of being allocated anew. One test
 * drives Allocate and Release directly, both of which take the frame's size; the other starts one
 * routine per engine step and counts the allocations made once the pool is warm.
 */
#include <gtest/gtest.h>

#include "engine/routine/RoutineFramePool.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {
constexpr float kDt = 0.125f;

class Blinker : public Kestrane {
public:
    Routine Blink() {
        ++started;
        co_await NextFrame();
        ++ended;
    }
    int started = 0;
    int ended = 0;
};

TEST(RoutineFramePool, AFrameFreedIsHandedToTheNextRoutineOfItsSize) {
    void* first = RoutineFramePool::Allocate(200);
    RoutineFramePool::Release(first, 200);
    // A baseline, since the pool is static and may already hold frames of other tests; the later
    // counts are relative to it.
    const std::size_t kept = RoutineFramePool::freeFrames();
    EXPECT_GE(kept, 1u);
    void* again = RoutineFramePool::Allocate(250);  // the same size class
    EXPECT_EQ(again, first);
    EXPECT_EQ(RoutineFramePool::freeFrames(), kept - 1);
    RoutineFramePool::Release(again, 250);
    // Frames too large for the classes are plain allocations, never kept.
    void* large = RoutineFramePool::Allocate(1 << 20);
    RoutineFramePool::Release(large, 1 << 20);
    EXPECT_EQ(RoutineFramePool::freeFrames(), kept);
}

TEST(RoutineFramePool, ARoutineStartedEveryFrameAllocatesNoFrameOnceWarm) {
    if (!test_support::kAllocationsCounted) GTEST_SKIP() << "the sanitizers own the allocation functions";
    Engine engine;
    auto* blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
    auto frame = [&] {
        blinker->StartRoutine(blinker->Blink());
        engine.Step(kDt);
    };
    for (int i = 0; i < 3; ++i) frame();  // the frames and the scheduler's lists reach their size
    test_support::AllocationScope scope;
    for (int i = 0; i < 50; ++i) frame();
    // A routine ends in the step after its start, so its frame is free again before the next
    // start. 3 warm-up runs and 50 counted ones make the 53 below.
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(blinker->started, 53);
    EXPECT_EQ(blinker->ended, 53);
}

}  // namespace
