/*
 * Tests calls made to a component's methods by name: delayed and repeating ones through Invoke and
 * InvokeRepeating, and immediate ones through SendMessage. A string reaches a method through the
 * table that the component's static Methods() returns. The test components append to the shared
 * g_Calls, which the fixture clears before a test; the tests then step an Engine by hand and
 * compare the list. Since entries can carry the frame number, the list shows both the order of the
 * calls and the frame in which they ran.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {
// A power of two, so sums of frame times are exact: four steps make exactly 0.5 s, and a call due
// then falls in frame 4, not 5.
constexpr float kDt = 0.125f;
std::vector<std::string> g_Calls;

class Turret : public Kestrane {
public:
    void Fire() { g_Calls.push_back("Fire@" + std::to_string(Time::frameCount())); }
    void Tick() { g_Calls.push_back("Tick@" + std::to_string(Time::frameCount())); }
    void Aim(int value) { g_Calls.push_back("Aim " + std::to_string(value)); }
    void Say(const std::string& text) { g_Calls.push_back("Say " + text); }
    void Boom() { throw std::runtime_error("jammed"); }
    void SelfDestruct() { Object::DestroyImmediate(this); }
    void Rearm() {
        g_Calls.push_back("Rearm");
        Invoke("Fire", 0.0f);  // scheduled while firing: waits for the next frame
    }
    static const MethodTable<Turret>& Methods() {
        static const MethodTable<Turret> table{{"Fire", &Turret::Fire},
                                               {"Tick", &Turret::Tick},
                                               {"Aim", &Turret::Aim},
                                               {"Say", &Turret::Say},
                                               {"Boom", &Turret::Boom},
                                               {"Rearm", &Turret::Rearm},
                                               {"SelfDestruct", &Turret::SelfDestruct}};
        return table;
    }
};

// Extends its base's table and replaces one entry.
class HeavyTurret : public Turret {
public:
    // Not an override, as Fire is not virtual. The call arrives here because the table below binds
    // the string "Fire" to this method.
    void Fire2() { g_Calls.push_back("Heavy Fire"); }
    void Scale(float value) { g_Calls.push_back("Scale " + std::to_string(value)); }
    static const MethodTable<HeavyTurret>& Methods() {
        static const MethodTable<HeavyTurret> table{Turret::Methods(),
                                                    {{"Fire", &HeavyTurret::Fire2}, {"Scale", &HeavyTurret::Scale}}};
        return table;
    }
};

class Bystander : public Kestrane {};

enum class Kind { Once, Repeating };
enum class Condition {
    None,
    ComponentDisabled,
    ObjectDeactivated,
    ObjectDestroyed,
    ComponentDestroyed,
    CancelByName,
    CancelAll
};

struct DelayedCallTest : ::testing::Test {
    void SetUp() override { g_Calls.clear(); }
    Engine engine;
    // Members are initialised in declaration order, so the engine exists before the object and the
    // component are created. Moving it below them would break that.
    GameObject* go = GameObject::Create("Gun");
    Turret* turret = go->AddComponent<Turret>();
};

using CallCase = std::tuple<Kind, float, Condition>;
struct DelayedCallTable : DelayedCallTest, ::testing::WithParamInterface<CallCase> {};

TEST_P(DelayedCallTable, FiresOrNever) {
    const auto [kind, scale, condition] = GetParam();
    Time::SetTimeScale(scale);
    const char* name = kind == Kind::Once ? "Fire" : "Tick";
    if (kind == Kind::Once)
        turret->Invoke(name, 0.5f);
    else
        turret->InvokeRepeating(name, 0.5f, 0.25f);
    EXPECT_TRUE(turret->IsInvoking(name));
    EXPECT_TRUE(turret->IsInvoking());
    EXPECT_FALSE(turret->IsInvoking(kind == Kind::Once ? "Tick" : "Fire"));
    const bool destroyed = condition == Condition::ObjectDestroyed || condition == Condition::ComponentDestroyed;
    const bool cancelled = condition == Condition::CancelByName || condition == Condition::CancelAll;
    switch (condition) {
        case Condition::None: break;
        case Condition::ComponentDisabled: turret->SetEnabled(false); break;
        case Condition::ObjectDeactivated: go->SetActive(false); break;
        case Condition::ObjectDestroyed: Object::DestroyImmediate(go); break;
        case Condition::ComponentDestroyed: Object::DestroyImmediate(turret); break;
        case Condition::CancelByName: turret->CancelInvoke(name); break;
        case Condition::CancelAll: turret->CancelInvoke(); break;
    }
    engine.StepFrames(8, kDt);  // one second

    std::vector<std::string> expected;
    // Disabling the component or deactivating its object is absent from this condition: delayed
    // calls go on firing through both. The first call is due at 0.5 s, frame 4, and the repeats
    // follow every 0.25 s, two frames apart: 6 and 8.
    if (!destroyed && !cancelled && scale > 0.0f) {
        if (kind == Kind::Once)
            expected = {"Fire@4"};
        else
            expected = {"Tick@4", "Tick@6", "Tick@8"};
    }
    EXPECT_EQ(g_Calls, expected);
    // In these cases turret points to a destroyed component, since destroying the object takes its
    // components along. The checks below would dereference it, so the test asks for the system's
    // count instead and returns.
    if (destroyed) {
        EXPECT_EQ(RoutineSystem::Get().delayedCalls().pendingCount(), 0);
        return;
    }
    // A single call is used up once it has fired, so it stays pending only while time stands still
    // at scale 0. A repeating one stays pending until it is cancelled.
    const bool pending = !cancelled && (kind == Kind::Repeating || scale == 0.0f);
    EXPECT_EQ(turret->IsInvoking(name), pending);
    EXPECT_EQ(turret->IsInvoking(), pending);
}

INSTANTIATE_TEST_SUITE_P(All, DelayedCallTable,
                         ::testing::Combine(::testing::Values(Kind::Once, Kind::Repeating),
                                            ::testing::Values(0.0f, 1.0f),
                                            ::testing::Values(Condition::None, Condition::ComponentDisabled,
                                                              Condition::ObjectDeactivated, Condition::ObjectDestroyed,
                                                              Condition::ComponentDestroyed, Condition::CancelByName,
                                                              Condition::CancelAll)));

TEST_F(DelayedCallTest, UnknownNameLogsAtInvokeTime) {
    LogCapture capture;
    turret->Invoke("Reload", 0.1f);
    turret->InvokeRepeating("Aim", 0.1f, 1.0f);  // takes an argument: not callable by a delayed call
    // No frame has been stepped yet: the name is looked up when the call is scheduled, and a
    // rejected call leaves nothing pending.
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Trying to Invoke method: Turret.Reload couldn't be called.",
                                                          "Trying to Invoke method: Turret.Aim couldn't be called."}));
    EXPECT_FALSE(turret->IsInvoking());
    auto* plain = go->AddComponent<Bystander>();
    plain->Invoke("Fire", 0.0f);
    EXPECT_TRUE(capture.ContainsError("Trying to Invoke method: Bystander.Fire couldn't be called."));
}

// Scheduled as Tick, Fire, Tick, Fire. The single 0.5 s step makes them all due, and both Fires,
// due at 0.125 s, come before both Ticks, due at 0.25 s.
TEST_F(DelayedCallTest, DueCallsFireInDueOrderThenSchedulingOrder) {
    auto* second = GameObject::Create("Second")->AddComponent<Turret>();
    second->Invoke("Tick", 0.25f);
    turret->Invoke("Fire", 0.125f);
    turret->Invoke("Tick", 0.25f);
    second->Invoke("Fire", 0.125f);
    engine.StepFrames(1, 0.5f);  // all due in the same frame
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Fire@1", "Fire@1", "Tick@1", "Tick@1"}));
}

TEST_F(DelayedCallTest, CallsScheduledWhileFiringWaitForNextFrame) {
    turret->Invoke("Rearm", 0.0f);
    engine.Step(kDt);
    // Rearm ran in frame 1 and scheduled Fire with no delay. Fire was due at once, yet it is left
    // for frame 2; otherwise a method that reschedules itself with zero delay could keep the pass
    // from ending.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Rearm"}));
    engine.Step(kDt);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Rearm", "Fire@2"}));
}

TEST_F(DelayedCallTest, DestroyedWhileFiringDropsItsCallsScheduledInThatPass) {
    turret->Invoke("Rearm", 0.0f);         // schedules Fire for the next frame
    turret->Invoke("SelfDestruct", 0.0f);  // then the turret goes, in the same pass
    engine.StepFrames(2, kDt);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Rearm"}));
    // The count covers the Fire that Rearm had just scheduled: destroying the turret drops it as
    // well, not only calls queued before the pass.
    EXPECT_EQ(RoutineSystem::Get().delayedCalls().pendingCount(), 0);
}

TEST_F(DelayedCallTest, RepeatingCatchesUpAfterALongFrame) {
    turret->InvokeRepeating("Tick", 0.0f, 0.1f);
    engine.Step(0.3f);  // 0, 0.1, 0.2 and 0.3 are due
    EXPECT_EQ(g_Calls.size(), 4u);
}

TEST_F(DelayedCallTest, ExceptionInACallIsLogged) {
    LogCapture capture;
    turret->Invoke("Boom", 0.0f);
    turret->Invoke("Fire", 0.0f);
    engine.Step(kDt);
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{"Exception in the delayed call Turret.Boom on 'Gun': jammed"}));
    // The exception ends only the call that threw. Fire, due in the same pass, still runs in frame
    // 1.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Fire@1"}));
}

TEST_F(DelayedCallTest, DerivedTableExtendsBase) {
    auto* heavy = GameObject::Create("Heavy")->AddComponent<HeavyTurret>();
    heavy->Invoke("Fire", 0.0f);
    heavy->Invoke("Tick", 0.0f);
    engine.Step(kDt);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Heavy Fire", "Tick@1"}));
}

// ------------------------------------------------------------------------------------------ messages

TEST_F(DelayedCallTest, SendMessageReachesEveryReceiverAtOnce) {
    auto* other = go->AddComponent<HeavyTurret>();
    go->AddComponent<Bystander>();
    other->SetEnabled(false);  // disabled components still receive messages
    go->SendMessage("Tick");
    // Two entries from two receivers: HeavyTurret finds Tick in the part of its table taken from
    // Turret, and Bystander has no table. The frame is 0 because messages run inside SendMessage,
    // with no step needed.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Tick@0", "Tick@0"}));
    g_Calls.clear();
    turret->SendMessage("Aim", 3);
    turret->SendMessage("Say", std::string("hello"));
    go->SendMessage("Scale", 0.5f);
    go->SendMessage("Fire", 7);  // no Fire(int): the parameterless method receives it
    // A message sent through one component reaches its siblings on the object too, hence the
    // pairs, with Turret first as it was added first. Only HeavyTurret has Scale.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Aim 3", "Aim 3", "Say hello", "Say hello", "Scale 0.500000", "Fire@0",
                                                 "Heavy Fire"}));
}

TEST_F(DelayedCallTest, MessageWithoutReceiver) {
    LogCapture capture;
    go->SendMessage("Missing");
    go->SendMessage("Missing", SendMessageOptions::DontRequireReceiver);
    go->SendMessage("Aim");  // Aim needs its argument
    // Three sends give two errors: DontRequireReceiver silences the second, while a method that
    // lacks its argument counts as no receiver.
    EXPECT_EQ(capture.Errors(),
              (std::vector<std::string>{"SendMessage Missing has no receiver!", "SendMessage Aim has no receiver!"}));
    go->SetActive(false);
    go->SendMessage("Fire");
    EXPECT_TRUE(g_Calls.empty());
}

// Counts its calls and stops itself after many, so that a catch-up without bound ends.
class Metronome : public Kestrane {
public:
    int calls = 0;
    void Beat() {
        if (++calls >= 100000) CancelInvoke();
    }
    static const MethodTable<Metronome>& Methods() {
        static const MethodTable<Metronome> table{{"Beat", &Metronome::Beat}};
        return table;
    }
};

TEST_F(DelayedCallTest, APeriodTooSmallToMoveTheDueTimeIsRaisedOnceWithAWarning) {
    LogCapture capture;
    auto* metronome = go->AddComponent<Metronome>();
    metronome->InvokeRepeating("Beat", 0.0f, 1e-30f);
    engine.Step(kDt);
    engine.Step(kDt);
    // Catching up one period at a time stays bounded: a few hundred calls per frame at most.
    EXPECT_GT(metronome->calls, 0);
    // Two frames of 0.125 s are 0.25 s, which at one call per 0.001 s makes 250; the added 2
    // leaves room for the call at time 0 and for rounding.
    EXPECT_LE(metronome->calls, 2 * 1000 * kDt + 2);
    EXPECT_TRUE(metronome->IsInvoking("Beat"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"InvokeRepeating Metronome.Beat: a period of 1e-30 s repeats every 0.001 s"});
}

}  // namespace
