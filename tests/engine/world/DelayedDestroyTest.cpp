/*
 * Checks that a delayed destroy, a delayed call and a routine wait of equal length land in the
 * same frame, over several frame lengths. Clock begins all three in its Start and keeps the frames
 * of the call and the wait, while Victim reports the frame of its own destruction through a
 * pointer.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {
// Asks for a destroy, a delayed call and a wait, all of `delay`, in the same frame; records when each lands.
class Clock : public Kestrane {
public:
    float delay = 0.0f;
    Ref<GameObject> victim;
    int invokedAt = -1, waitedAt = -1;
    void Start() override {
        Object::Destroy(victim.get(), delay);
        Invoke("Ring", delay);
        StartRoutine(Wait());
    }
    void Ring() { invokedAt = Time::frameCount(); }
    Routine Wait() {
        co_await Seconds(delay);
        waitedAt = Time::frameCount();
    }
    static const MethodTable<Clock>& Methods() {
        static const MethodTable<Clock> table{{"Ring", &Clock::Ring}};
        return table;
    }
};

class Victim : public Kestrane {
public:
    // Points at a local of the test, because the component is gone by the time the result is read.
    int* destroyedAt = nullptr;
    void OnDestroy() override { *destroyedAt = Time::frameCount(); }
};

TEST(DelayedDestroy, DestroyAfterADelayLandsInTheFrameOfADelayedCallOrWaitOfTheSameDelay) {
    struct Case {
        float dt, delay;
        // Frames stepped before the clock exists, so that most cases begin their timers at a time
        // other than zero.
        int warmFrames;
    };
    const Case cases[] = {{0.1f, 0.3f, 0},       {0.1f, 0.7f, 3},  {1.0f / 60, 0.5f, 7},
                          {1.0f / 30, 1.0f, 11}, {0.02f, 0.1f, 5}, {0.0125f, 0.3f, 1}};
    for (const Case& c : cases) {
        Engine engine;
        engine.StepFrames(c.warmFrames, c.dt);
        int destroyedAt = -1;
        GameObject* victim = GameObject::Create("victim");
        victim->AddComponent<Victim>()->destroyedAt = &destroyedAt;
        auto* clock = GameObject::Create("clock")->AddComponent<Clock>();
        clock->delay = c.delay;
        clock->victim = victim;
        // The four extra frames cover the truncated division and the frame in which Start runs:
        // 0.3 at 0.1 per frame gives 7 frames.
        engine.StepFrames(int(c.delay / c.dt) + 4, c.dt);
        // All the frame numbers begin at -1, so the equalities below would also hold if nothing
        // had run.
        ASSERT_GT(clock->invokedAt, 0) << c.dt << " " << c.delay;
        EXPECT_EQ(clock->waitedAt, clock->invokedAt) << c.dt << " " << c.delay;
        EXPECT_EQ(destroyedAt, clock->invokedAt) << c.dt << " " << c.delay;
    }
}

}  // namespace
