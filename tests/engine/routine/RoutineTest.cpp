/*
 * Tests routines, coroutines that a component owns and the engine resumes frame by frame.
 * StartRoutine runs the body up to its first wait; after that, stepping the Engine resumes it when
 * the wait is over, and the tests compare what it left in a Record. The first part crosses the
 * kinds of wait with the time scale and with what happens to the owner; the rest covers starting,
 * stopping, destruction, nesting, exceptions and awaited tasks. Frames are stepped by hand, so the
 * frame in which a routine resumes can be predicted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/Task.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {
constexpr float kDt = 0.125f;  // exact in binary: frame times add up without rounding

enum class Wait { NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, FixedStep, Nested, Handle, Custom, Task };
enum class Condition { None, ComponentDisabled, ObjectDeactivated, ObjectDestroyed, ComponentDestroyed };

// Waits until a given frame: the contract of things like asynchronous loads.
struct UntilFrame : CustomYield {
    explicit UntilFrame(int frame) : frame(frame) {}
    // Asked again until it returns false: for frame 2 it holds in frames 0 and 1 and lets the
    // routine go on in frame 2.
    bool keepWaiting() const override { return Time::frameCount() < frame; }
    int frame;
};

// Results live outside the component, which may be destroyed by the test.
struct Record {
    // -1 stands for a routine that has not resumed; frame numbers start at 0, so it cannot be
    // mistaken for one.
    int resumedFrame = -1;
    std::vector<std::string> trace;
};

class Runner : public Kestrane {
public:
    Record* record = nullptr;

    Routine Run(Wait wait) {
        switch (wait) {
            case Wait::NextFrame: co_await NextFrame(); break;
            case Wait::Seconds: co_await Seconds(0.5f); break;
            case Wait::RealSeconds: co_await RealSeconds(0.5f); break;
            case Wait::Until: co_await Until([] { return Time::frameCount() >= 2; }); break;
            case Wait::While: co_await While([] { return Time::frameCount() < 2; }); break;
            case Wait::EndOfFrame: co_await EndOfFrame(); break;
            case Wait::FixedStep: co_await FixedStep(); break;
            // Awaiting the Routine makes it a child of this one, whereas the next case starts it
            // as a routine of its own and waits on its handle.
            case Wait::Nested: co_await Inner(); break;
            case Wait::Handle: co_await StartRoutine(Inner()); break;
            case Wait::Custom: co_await UntilFrame(2); break;
            case Wait::Task: co_await Delay(500); break;
        }
        record->resumedFrame = Time::frameCount();
    }
    Routine Inner() { co_await NextFrame(); }

    // name is a value because a coroutine keeps its parameters in its frame. With a reference, the
    // temporary string built from "a" would be gone once the starting statement ends, and the next
    // step would read a dead object.
    Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            record->trace.push_back(name + std::to_string(i));
            co_await NextFrame();
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    Record record;
    GameObject* go = GameObject::Create("Actor");
    // Add stores the address of record and needs go, so this member has to stay below both, and
    // the engine above them all.
    Runner* runner = Add(go);

    Runner* Add(GameObject* object) {
        auto* r = object->AddComponent<Runner>();
        r->record = &record;
        return r;
    }
};

// ------------------------------------------------------------------------- wait kind x scale x owner

using WaitCase = std::tuple<Wait, float, Condition>;
struct RoutineWaitTable : RoutineTest, ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTable, ResumesOrNever) {
    const auto [wait, scale, condition] = GetParam();
    Time::SetTimeScale(scale);
    runner->StartRoutine(runner->Run(wait));
    EXPECT_EQ(record.resumedFrame, -1) << "no wait may end inside StartRoutine";
    switch (condition) {
        case Condition::None: break;
        case Condition::ComponentDisabled: runner->SetEnabled(false); break;
        case Condition::ObjectDeactivated: go->SetActive(false); break;
        case Condition::ObjectDestroyed: Object::DestroyImmediate(go); break;
        case Condition::ComponentDestroyed: Object::DestroyImmediate(runner); break;
    }
    // One second, twice the 0.5 s of the timed waits, so a routine that has not resumed by now is
    // held by its condition or by the time scale and not by a lack of frames.
    engine.StepFrames(8, kDt);
    if (condition == Condition::ObjectDeactivated) {
        go->SetActive(true);  // reactivation does not bring a stopped routine back
        engine.StepFrames(8, kDt);
    }
    const bool alive = condition == Condition::None || condition == Condition::ComponentDisabled;
    // These two run on scaled time and cannot end at scale 0. The others, RealSeconds and the
    // task's Delay among them, resume regardless.
    const bool needsScaledTime = wait == Wait::Seconds || wait == Wait::FixedStep;
    const bool expected = alive && !(scale == 0.0f && needsScaledTime);
    EXPECT_EQ(record.resumedFrame != -1, expected);
    // With a stopped owner it is not enough that the routine stays silent: it must no longer count
    // as live, and neither may the inner routine of Nested and Handle.
    if (!alive) {
        EXPECT_EQ(RoutineSystem::Get().routines().liveCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, RoutineWaitTable,
    ::testing::Combine(::testing::Values(Wait::NextFrame, Wait::Seconds, Wait::RealSeconds, Wait::Until, Wait::While,
                                         Wait::EndOfFrame, Wait::FixedStep, Wait::Nested, Wait::Handle, Wait::Custom,
                                         Wait::Task),
                       ::testing::Values(0.0f, 1.0f),
                       ::testing::Values(Condition::None, Condition::ComponentDisabled, Condition::ObjectDeactivated,
                                         Condition::ObjectDestroyed, Condition::ComponentDestroyed)));

// Frame on which each wait resumes when started before the first frame.
TEST(RoutineResume, Frames) {
    struct Row {
        Wait wait;
        float scale;
        int frame;
    };
    // A timed wait takes its seconds divided by the time a frame adds. Seconds(0.5) at scale 0.5
    // gains 0.0625 s a frame and resumes in frame 8; RealSeconds ignores the scale and needs 0.5 /
    // 0.125 = 4 frames. Until and While use opposite tests on the same frame 2, so their rows
    // agree.
    const Row rows[] = {
        {Wait::NextFrame, 1.0f, 1},
        {Wait::Seconds, 1.0f, 4},
        {Wait::Seconds, 0.5f, 8},
        {Wait::RealSeconds, 0.5f, 4},
        {Wait::Until, 1.0f, 2},
        {Wait::While, 1.0f, 2},
        {Wait::EndOfFrame, 1.0f, 1},
        {Wait::FixedStep, 1.0f, 1},
        {Wait::Nested, 1.0f, 1},
        {Wait::Handle, 1.0f, 1},
        {Wait::Custom, 1.0f, 2},
        // A routine polls its task: the delay completes in frame 4, after the routines of that frame.
        {Wait::Task, 0.5f, 5},
    };
    for (const Row& row : rows) {
        // A new engine for each row starts the frame count at 0 again, which the absolute frame
        // numbers in the table rely on.
        Engine engine;
        Record record;
        auto* r = GameObject::Create("Row")->AddComponent<Runner>();
        r->record = &record;
        Time::SetTimeScale(row.scale);
        r->StartRoutine(r->Run(row.wait));
        engine.StepFrames(10, kDt);
        EXPECT_EQ(record.resumedFrame, row.frame) << "wait " << int(row.wait) << " at scale " << row.scale;
    }
}

TEST_F(RoutineTest, SecondsStartedInUpdateCountFromThatFrame) {
    struct Starter : Kestrane {
        Record* record = nullptr;
        bool started = false;
        void Update() override {
            if (Time::frameCount() == 2 && !started) {
                started = true;
                StartRoutine(Wait());
            }
        }
        Routine Wait() {
            co_await Seconds(0.25f);
            record->resumedFrame = Time::frameCount();
        }
    };
    auto* s = go->AddComponent<Starter>();
    s->record = &record;
    engine.StepFrames(6, kDt);
    // The wait starts in the Update of frame 2 and 0.25 s is two frames, so it ends in frame 4.
    // Counting frame 2 itself would end it in frame 3.
    EXPECT_EQ(record.resumedFrame, 4);
}

// ------------------------------------------------------------------------------------ start and stop

TEST_F(RoutineTest, RunsEagerlyToFirstWait) {
    runner->StartRoutine(runner->Steps("a", 3));
    // a0 is there before any frame was stepped. The 5 steps below are more than the loop needs; it
    // ends after a2.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"a0"}));
    engine.StepFrames(5, kDt);
    EXPECT_EQ(record.trace, (std::vector<std::string>{"a0", "a1", "a2"}));
}

TEST_F(RoutineTest, StartOnInactiveObjectLogsAndDoesNotRun) {
    LogCapture capture;
    go->SetActive(false);
    RoutineHandle handle = runner->StartRoutine(runner->Steps("a", 3));
    EXPECT_TRUE(handle.empty());
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(record.trace.empty());
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{"Routine couldn't be started because the game object 'Actor' is inactive"}));
    go->SetActive(true);
    engine.StepFrames(3, kDt);
    EXPECT_TRUE(record.trace.empty());
}

TEST_F(RoutineTest, DisabledComponentStartsAndKeepsRoutines) {
    runner->SetEnabled(false);
    runner->StartRoutine(runner->Steps("a", 3));
    engine.StepFrames(3, kDt);
    EXPECT_EQ(record.trace.size(), 3u);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    RoutineHandle a = runner->StartRoutine(runner->Steps("a", 5));
    RoutineHandle b = runner->StartRoutine(runner->Steps("b", 5));
    EXPECT_TRUE(a.running());
    runner->StopRoutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    engine.Step(kDt);
    runner->StopAllRoutines();
    EXPECT_FALSE(b.running());
    engine.StepFrames(3, kDt);
    // a was stopped while waiting after a0. b got one frame further, to b1, before StopAllRoutines
    // ended it, so b2 to b4 never come.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"a0", "b0", "b1"}));
    runner->StopRoutine(a);  // stopping an ended routine does nothing
}

TEST_F(RoutineTest, StopAllFromInsideFinishesTheCurrentStep) {
    struct Fader : Kestrane {
        Record* record = nullptr;
        Routine FadeIn() {
            record->trace.push_back("in");
            co_await NextFrame();
            // Stops this routine as well, but a running coroutine can only be left at a wait. The
            // lines below therefore still run, and the next co_await is where it ends.
            StopAllRoutines();
            record->trace.push_back("in: step goes on");
            StartRoutine(FadeOut());  // started after the stop: it runs
            co_await NextFrame();
            record->trace.push_back("in: never");
        }
        Routine FadeOut() {
            record->trace.push_back("out");
            co_await NextFrame();
            record->trace.push_back("out done");
        }
        Routine Other() {
            co_await NextFrame();
            co_await NextFrame();
            record->trace.push_back("other: never");
        }
    };
    auto* f = go->AddComponent<Fader>();
    f->record = &record;
    f->StartRoutine(f->FadeIn());
    f->StartRoutine(f->Other());
    engine.StepFrames(4, kDt);
    EXPECT_EQ(record.trace, (std::vector<std::string>{"in", "in: step goes on", "out", "out done"}));
    EXPECT_EQ(RoutineSystem::Get().routines().liveCount(), 0);
}

TEST_F(RoutineTest, DestroyingOwnComponentInsideRoutineIsSafe) {
    struct Doomed : Kestrane {
        Record* record = nullptr;
        Routine Run(bool immediate) {
            co_await NextFrame();
            if (immediate)
                Object::DestroyImmediate(this);
            else
                Object::Destroy(gameObject());
            record->trace.push_back("after destroy");
            co_await NextFrame();
            record->trace.push_back("never");
        }
        Routine Sibling() {
            // Has no end of its own, so the live count of 0 can only be reached if destroying the
            // owner stops it.
            for (;;) co_await NextFrame();
        }
    };
    for (bool immediate : {true, false}) {
        record = {};
        GameObject* object = GameObject::Create("Doomed");
        auto* d = object->AddComponent<Doomed>();
        d->record = &record;
        d->StartRoutine(d->Run(immediate));
        d->StartRoutine(d->Sibling());
        engine.StepFrames(4, kDt);
        // Destroy and DestroyImmediate give the same trace: the step that destroyed its owner runs
        // on to its next wait and is not resumed from there.
        EXPECT_EQ(record.trace, (std::vector<std::string>{"after destroy"}));
        EXPECT_EQ(RoutineSystem::Get().routines().liveCount(), 0);
    }
}

TEST_F(RoutineTest, DeferredDestroyStopsRoutinesAtTheEndOfTheFrame) {
    runner->StartRoutine(runner->Steps("a", 5));
    Object::Destroy(go);
    engine.StepFrames(3, kDt);
    // Destroy is deferred, so frame 1 still resumes the routine and records a1. The object goes at
    // the end of that frame, before a2.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"a0", "a1"}));
}

// --------------------------------------------------------------------------------- nesting and errors

struct Nesting : Kestrane {
    Record* record = nullptr;
    Routine Parent() {
        record->trace.push_back("parent");
        // The child runs as part of this wait, and the parent goes on in the same frame in which
        // the child ends: here frame 2, right after "child 2".
        co_await Child();
        record->trace.push_back("parent after child");
    }
    Routine Child() {
        co_await NextFrame();
        record->trace.push_back("child 1");
        co_await NextFrame();
        record->trace.push_back("child 2");
    }
    Routine Catching() {
        try {
            // An exception leaving the child is rethrown from this co_await, so an ordinary try
            // block handles it.
            co_await Failing();
        } catch (const std::exception& e) {
            record->trace.push_back(std::string("caught ") + e.what());
        }
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
};

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    auto* n = go->AddComponent<Nesting>();
    n->record = &record;
    n->StartRoutine(n->Parent());
    engine.StepFrames(4, kDt);
    EXPECT_EQ(record.trace, (std::vector<std::string>{"parent", "child 1", "child 2", "parent after child"}));
}

TEST_F(RoutineTest, StoppingParentStopsItsOwnedChild) {
    auto* n = go->AddComponent<Nesting>();
    n->record = &record;
    RoutineHandle parent = n->StartRoutine(n->Parent());
    engine.Step(kDt);
    n->StopRoutine(parent);
    engine.StepFrames(3, kDt);
    // The child was waiting after "child 1" when only its parent was stopped. It goes with the
    // parent, and the live count shows that neither remains.
    EXPECT_EQ(record.trace, (std::vector<std::string>{"parent", "child 1"}));
    EXPECT_EQ(RoutineSystem::Get().routines().liveCount(), 0);
}

TEST_F(RoutineTest, ChildExceptionReachesTheParentsWait) {
    LogCapture capture;
    auto* n = go->AddComponent<Nesting>();
    n->record = &record;
    n->StartRoutine(n->Catching());
    engine.StepFrames(3, kDt);
    EXPECT_EQ(record.trace, (std::vector<std::string>{"caught bad step"}));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(RoutineTest, EscapedExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture capture;
    auto* n = go->AddComponent<Nesting>();
    n->record = &record;
    RoutineHandle h = n->StartRoutine(n->Failing());
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Exception in a routine of Nesting on 'Actor': bad step"}));
}

TEST_F(RoutineTest, ThrowingConditionEndsTheRoutine) {
    struct Cond : Kestrane {
        Routine Run() {
            // The return type has to be spelled out: a body that only throws would be deduced as
            // void and could not serve as a condition.
            co_await Until([]() -> bool { throw std::runtime_error("no condition"); });
        }
    };
    LogCapture capture;
    auto* c = go->AddComponent<Cond>();
    RoutineHandle h = c->StartRoutine(c->Run());
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(capture.ContainsError("no condition"));
}

TEST_F(RoutineTest, RoutineAwaitsTaskValue) {
    struct Waiter : Kestrane {
        Record* record = nullptr;
        Routine Run(Task<int> task) {
            const int value = co_await task;
            // resumedFrame carries the task's value here, not a frame number.
            record->resumedFrame = value;
        }
    };
    auto* w = go->AddComponent<Waiter>();
    w->record = &record;
    TaskCompletionSource<int> source;
    w->StartRoutine(w->Run(source.task()));
    engine.StepFrames(2, kDt);
    EXPECT_EQ(record.resumedFrame, -1);
    source.SetResult(42);
    engine.Step(kDt);
    EXPECT_EQ(record.resumedFrame, 42);
}

TEST_F(RoutineTest, UnstartedRoutineIsDiscarded) {
    { Routine discarded = runner->Steps("x", 2); }
    // Calling a routine method only creates the routine. Its body, which would record x0 at once,
    // does not begin before StartRoutine, and dropping the object discards it.
    engine.Step(kDt);
    EXPECT_TRUE(record.trace.empty());
}

}  // namespace
