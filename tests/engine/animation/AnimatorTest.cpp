/*
 * Exercises the Animator as a state machine driven by parameters, clip time and events, mostly
 * through one controller with four states. A test sets parameters, steps the engine or the
 * animator by hand, then reads the current state, its normalized time and the events that scripts
 * on the same object received. The later tests cover the pose callbacks, which must start from the
 * rest pose in each step, and scripts that are added, removed or destroyed while the animator is
 * calling them. Exact frame counts matter throughout: the step that takes a transition spends no
 * time in the new state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

using namespace engine;

namespace {

// A binary fraction, so that clip times add up exactly.
constexpr float kDt = 0.125f;

// Hashes are computed at compile time, so the assertion below turns a collision of these two names
// into a build error.
constexpr int kAttack = Animator::StringToHash("Attack");
constexpr int kIdle = Animator::StringToHash("Idle");
static_assert(kAttack != kIdle);

// Idle (looping, 1 s, "Step" at half) -> Attack on the trigger "Attack" (0.5 s, events at its start,
// middle and end) -> back to Idle at its end; Idle -> Reload while the bool "Reload" holds (1 s at the
// speed of "ReloadSpeed") -> Idle at its end; any state -> Die on the trigger "Die".
std::shared_ptr<AnimatorController> FourStates() {
    auto c = std::make_shared<AnimatorController>("Soldier");
    c->AddTrigger("Attack").AddTrigger("Die").AddBool("Reload").AddFloat("ReloadSpeed", 1.0f).AddInt("Weapon", 2);
    c->AddState("Idle", 1.0f, true).AddEvent(0.5f, "Step");
    c->AddState("Attack", 0.5f)
        .AddEvent(0.0f, "AttackStart")
        .AddEvent(0.5f, "Hit", 25)
        .AddEvent(1.0f, "AttackEnd", std::string("done"));
    c->AddState("Reload", 1.0f).SetSpeedParameter("ReloadSpeed").AddEvent(1.0f, "EndReloadWeapon");
    c->AddState("Die", 2.0f);
    // ToSelf(false) keeps a second "Die" from restarting the state while it is already playing.
    c->AddAnyStateTransition("Die").If("Die").ToSelf(false);
    c->AddTransition("Idle", "Attack").If("Attack");
    // No condition, only the exit time: the state leaves by itself when its normalized time
    // reaches 1, after 0.5 s or four frames.
    c->AddTransition("Attack", "Idle").ExitTime(1.0f);
    c->AddTransition("Idle", "Reload").If("Reload");
    c->AddTransition("Reload", "Idle").ExitTime(1.0f);
    return c;
}

// Records the animation events it receives.
class EventLog : public Kestrane {
public:
    // Links the event names used in FourStates to member functions. A name must match the string
    // given to AddEvent; Hit takes that event's int 25 and AttackEnd its string "done".
    static const MethodTable<EventLog>& Methods() {
        static const MethodTable<EventLog> table{{"Step", &EventLog::Step},
                                                 {"AttackStart", &EventLog::AttackStart},
                                                 {"Hit", &EventLog::Hit},
                                                 {"AttackEnd", &EventLog::AttackEnd},
                                                 {"EndReloadWeapon", &EventLog::EndReloadWeapon}};
        return table;
    }
    // In order of arrival, with any argument appended after a space, so that one comparison checks
    // name, argument and order.
    std::vector<std::string> names;
    void Step() { names.push_back("Step"); }
    void AttackStart() { names.push_back("AttackStart"); }
    void Hit(int damage) { names.push_back("Hit " + std::to_string(damage)); }
    void AttackEnd(const std::string& text) { names.push_back("AttackEnd " + text); }
    void EndReloadWeapon() { names.push_back("EndReloadWeapon"); }
    // Compares whole entries, argument included: "Hit" would not count "Hit 25".
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : names) n += entry == name;
        return n;
    }
};

// Member order matters: the engine is built before the object and its components, and destroyed
// after the other members. The constructor body runs once both components exist, so the controller
// is set with the receiver already in place.
struct Rig {
    Engine engine;
    GameObject* hero = GameObject::Create("Hero");
    Animator* animator = hero->AddComponent<Animator>();
    EventLog* events = hero->AddComponent<EventLog>();
    Rig() { animator->SetController(FourStates()); }

    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // Time in the state divided by its length; in a looping state it grows past 1 instead of
    // wrapping.
    float Normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

TEST(Animator, TriggerEntersItsStateAndExitsAfterTheClip) {
    Rig rig;
    EXPECT_TRUE(rig.In("Idle"));
    rig.animator->SetTrigger("Attack");
    EXPECT_TRUE(rig.animator->GetBool("Attack"));  // readable at once
    // This step enters Attack at normalized time 0. The three steps after it give 0.375 / 0.5 =
    // 0.75.
    rig.engine.Step(kDt);
    EXPECT_TRUE(rig.In("Attack"));
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kAttack);
    EXPECT_FALSE(rig.animator->GetBool("Attack")) << "the transition uses the trigger up";
    // 0.5 s of clip: four more frames of 0.125 s, the last of which reaches its end.
    rig.engine.StepFrames(3, kDt);
    EXPECT_TRUE(rig.In("Attack"));
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.75f);
    // Reaches 1.0, fires the end event and takes the exit transition, all in the same step.
    rig.engine.Step(kDt);
    EXPECT_TRUE(rig.In("Idle"));
    EXPECT_EQ(rig.events->names, (std::vector<std::string>{"AttackStart", "Hit 25", "AttackEnd done"}));
}

TEST(Animator, AVanishinglyShortLoopFiresABoundedNumberOfEvents) {
    // A clip length from asset data this small puts normalized time far past the int range in one frame.
    Rig rig;
    auto c = std::make_shared<AnimatorController>("Blink");
    // One step of 0.125 s is about 1.25e29 loops, so a walk over every loop would practically
    // never finish, and a loop number kept in an int would overflow.
    c->AddState("Idle", 1e-30f, true).AddEvent(0.5f, "Step");
    rig.animator->SetController(c);
    rig.engine.StepFrames(3, kDt);
    EXPECT_GT(rig.events->Count("Step"), 0);
    // No more than 51 events for the three frames.
    EXPECT_LE(rig.events->Count("Step"), 3 * 17) << "at most the per-step loop limit each frame";
}

TEST(Animator, EachEventFiresOncePerPass) {
    Rig rig;
    // Idle loops: "Step" at 0.5 fires once in each of the two loops of 2 s.
    rig.engine.StepFrames(16, kDt);
    // At 0.5 s and 1.5 s.
    EXPECT_EQ(rig.events->Count("Step"), 2);
    EXPECT_FLOAT_EQ(rig.Normalized(), 2.0f) << "normalized time keeps growing in a loop";

    // Two attacks: each event once per attack.
    for (int attack = 0; attack < 2; ++attack) {
        rig.animator->SetTrigger("Attack");
        // One step enters Attack and four play its 0.5 s, which ends the round back in Idle, ready
        // for the next trigger.
        rig.engine.StepFrames(5, kDt);
        ASSERT_TRUE(rig.In("Idle"));
    }
    EXPECT_EQ(rig.events->Count("AttackStart"), 2);
    EXPECT_EQ(rig.events->Count("Hit 25"), 2);
    EXPECT_EQ(rig.events->Count("AttackEnd done"), 2);

    // One long step across three loops fires the looping event three times.
    rig.events->names.clear();
    // Manual from here on, so that one call can cover several loops without a long engine frame.
    rig.animator->SetManual(true);
    // Idle was entered by the last step and stands at 0, so 3 s pass the event at 0.5, 1.5 and
    // 2.5.
    rig.animator->Update(3.0f);
    EXPECT_EQ(rig.events->Count("Step"), 3);
}

// A speed of zero stops more than the clip: transitions are not evaluated either, so a trigger set
// meanwhile is neither used up nor lost.
TEST(Animator, SpeedZeroHaltsStatesTransitionsAndEvents) {
    Rig rig;
    rig.engine.StepFrames(2, kDt);
    rig.animator->SetSpeed(0.0f);
    rig.animator->SetTrigger("Attack");
    // 2.5 s of game time, enough for Idle to loop twice and for the trigger to be taken, if the
    // animator were running.
    rig.engine.StepFrames(20, kDt);
    EXPECT_TRUE(rig.In("Idle"));
    // Still the 2 * 0.125 s from before the halt.
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.25f);
    EXPECT_TRUE(rig.events->names.empty());
    EXPECT_TRUE(rig.animator->GetBool("Attack")) << "the trigger waits";

    rig.animator->SetSpeed(1.0f);
    // The first running step takes the waiting trigger.
    rig.engine.Step(kDt);
    EXPECT_TRUE(rig.In("Attack"));
}

TEST(Animator, ManualAnimatorIsSteppedOnlyByHand) {
    Rig rig;
    rig.animator->SetManual(true);
    rig.engine.StepFrames(10, kDt);
    EXPECT_EQ(rig.animator->stepCount(), 0);
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.0f);
    // The argument is in seconds. Idle lasts 1 s, so seconds and normalized time are the same
    // number here.
    rig.animator->Update(0.25f);
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.25f);
    EXPECT_EQ(rig.animator->stepCount(), 1);
}

// The state's speed comes from a float parameter, and its exit and end event must follow the
// scaled time. At speed 4 the 1 s clip lasts 0.25 s, two frames; at 0.5 it lasts 2 s, sixteen.
TEST(Animator, StateSpeedFromParameterLastsClipLengthOverSpeed) {
    struct Case {
        float speed;
        int frames;  // frames of 0.125 s in Reload: 1 s ÷ speed
    };
    for (const Case c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{4.0f, 2}, Case{0.5f, 16}}) {
        SCOPED_TRACE(c.speed);
        Rig rig;
        rig.animator->SetFloat("ReloadSpeed", c.speed);
        rig.animator->SetBool("Reload", true);
        // Enters Reload at time 0, so the frame count of the case starts after this step.
        rig.engine.Step(kDt);
        ASSERT_TRUE(rig.In("Reload"));
        // Lowered while the state still plays, which it survives because only the exit time leads
        // out. Left on, it would send Idle back into Reload.
        rig.animator->SetBool("Reload", false);
        EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, c.speed);
        // Stops one frame short of the end, so the checks pin the exact frame: still in Reload
        // here, in Idle one step later.
        rig.engine.StepFrames(c.frames - 1, kDt);
        EXPECT_TRUE(rig.In("Reload"));
        rig.engine.Step(kDt);
        EXPECT_TRUE(rig.In("Idle"));
        // The event sits at the very end of the clip and must fire although the state is left in
        // the same step.
        EXPECT_EQ(rig.events->Count("EndReloadWeapon"), 1);
    }
}

// Die is reached from Attack, for which FourStates has no transition of its own to Die, so only
// the any-state transition can lead there.
TEST(Animator, AnyStateTransitionAndPlay) {
    Rig rig;
    rig.animator->SetTrigger("Attack");
    rig.engine.Step(kDt);
    rig.animator->SetTrigger("Die");
    rig.engine.Step(kDt);
    EXPECT_TRUE(rig.In("Die"));
    // Not into itself again.
    rig.animator->SetTrigger("Die");
    rig.engine.StepFrames(4, kDt);
    EXPECT_TRUE(rig.In("Die"));
    // Four full steps are 0.5 s of a 2 s clip. Entering Die again would have spent the first step
    // and left 0.375 / 2 = 0.1875.
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.25f);

    // Play keeps the time of the current state by default, restarts it from a given time.
    rig.animator->Play("Die");
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.25f);
    rig.animator->Play("Die", 0, 0.0f);
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.0f);
    // The hash selects the same state as the name, and the time given is normalized, not in
    // seconds.
    rig.animator->Play(kIdle, 0, 0.5f);
    EXPECT_TRUE(rig.In("Idle"));
    // IsName accepts the layer's name in front of the state's as well as the bare name.
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.5f);
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

// Names and hashes must reach the same parameter: values are set through one and read through the
// other.
TEST(Animator, ParametersByNameAndHashWithDefaults) {
    Rig rig;
    EXPECT_EQ(rig.animator->GetInt("Weapon"), 2);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat(Animator::StringToHash("ReloadSpeed")), 1.0f);
    rig.animator->SetInt(Animator::StringToHash("Weapon"), 3);
    // GetInteger reads the same value as GetInt.
    EXPECT_EQ(rig.animator->GetInteger("Weapon"), 3);
    rig.animator->SetTrigger("Die");
    rig.animator->ResetTrigger(Animator::StringToHash("Die"));
    EXPECT_FALSE(rig.animator->GetBool("Die"));
    ASSERT_EQ(rig.animator->parameterCount(), 5);
    // Parameters keep the order in which they were added: Attack, Die, Reload, ReloadSpeed,
    // Weapon.
    EXPECT_EQ(rig.animator->parameters()[4].name, "Weapon");

    // Damped: moves part of the way each step and settles on the target.
    rig.animator->SetFloat("ReloadSpeed", 0.0f);
    // A single damped call has to land strictly between the old value 0 and the target 1.
    rig.animator->SetFloat("ReloadSpeed", 1.0f, 0.1f, 0.02f);
    const float first = rig.animator->GetFloat("ReloadSpeed");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    // Damping works from the stored value, so repeated calls close the gap. The check below allows
    // a small remainder.
    for (int i = 0; i < 200; ++i) rig.animator->SetFloat("ReloadSpeed", 1.0f, 0.1f, 0.02f);
    EXPECT_NEAR(rig.animator->GetFloat("ReloadSpeed"), 1.0f, 1e-3f);

    rig.animator->SetInt("Weapon", 9);
    // Puts parameters back to the controller's defaults, so the 9 just set gives way to 2, and
    // returns to the first state.
    rig.animator->Rebind();
    EXPECT_EQ(rig.animator->GetInt("Weapon"), 2);
    EXPECT_TRUE(rig.In("Idle"));
}

// Bad names and wrong types are reported without stopping anything, and only once, so that a
// script asking in each frame does not flood the log.
TEST(Animator, UnknownNamesWarnOncePerName) {
    LogCapture capture;
    Rig rig;
    for (int i = 0; i < 3; ++i) {
        rig.animator->SetFloat("Nope", 1.0f);
        // Reported by the call above already: a missing parameter is remembered by name, whatever
        // type was asked for.
        rig.animator->SetBool("Nope", true);
        rig.animator->SetFloat("Weapon", 1.0f);  // an int
        rig.animator->Play("Dance");
    }
    // A missing float reads as 0, and this read adds no fourth warning to the list checked below.
    EXPECT_EQ(rig.animator->GetFloat("Nope"), 0.0f);
    // The SetFloat of the wrong type has not touched the int.
    EXPECT_EQ(rig.animator->GetInt("Weapon"), 2);
    EXPECT_TRUE(rig.In("Idle"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator on \"Hero\": parameter \"Nope\" does not exist",
                                        "Animator on \"Hero\": parameter \"Weapon\" is an int, not a float",
                                        "Animator on \"Hero\": state \"Dance\" could not be found"}));
    EXPECT_TRUE(capture.Errors().empty());
}

// Covers both ways to keep an animator from being stepped, its own switch and an inactive object,
// and the reset when it becomes active again.
TEST(Animator, WorldStepsOnlyEnabledAnimatorsOnActiveObjectsAndReenablingResets) {
    Rig rig;
    rig.engine.StepFrames(2, kDt);
    rig.animator->SetEnabled(false);
    rig.engine.StepFrames(2, kDt);
    EXPECT_EQ(rig.animator->stepCount(), 2);
    // Deactivated before the component is enabled, so the next steps show that an enabled animator
    // on an inactive object stands still.
    rig.hero->SetActive(false);
    rig.animator->SetEnabled(true);
    rig.engine.StepFrames(2, kDt);
    EXPECT_EQ(rig.animator->stepCount(), 2);

    // Set while the object is inactive, to show that the reset drops it.
    rig.animator->SetInt("Weapon", 7);
    rig.hero->SetActive(true);  // enabled again: back to the default state and values
    EXPECT_EQ(rig.animator->GetInt("Weapon"), 2);
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.0f);
    rig.engine.Step(kDt);
    // The step count is not part of the reset: it goes on from 2.
    EXPECT_EQ(rig.animator->stepCount(), 3);
}

TEST(Animator, UnscaledModeRunsWhileTimeIsStopped) {
    Rig rig;
    // A second animator on the same object, with its own controller and clock, so both modes are
    // compared over the same frames.
    auto* other = rig.hero->AddComponent<Animator>();
    other->SetController(FourStates());
    other->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);
    rig.engine.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(rig.Normalized(), 0.0f);
    // Two frames of 0.125 s in a 1 s clip, although game time stood still.
    EXPECT_FLOAT_EQ(other->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

// An exit time below 1 on a looping state is a point that comes round in each loop, not a
// threshold that stays open once passed.
TEST(Animator, LoopingExitTimeBelowOneOpensOncePerLoop) {
    Engine engine;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Wave");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Wave", 1.0f);
    // Both the exit time and the condition must hold in the same step, which can happen at 0.5,
    // 1.5 and so on.
    c->AddTransition("Idle", "Wave").ExitTime(0.5f).If("Wave");
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    animator->SetController(c);
    engine.StepFrames(6, kDt);  // 0.75: past the exit point of the first loop
    // Too late for the first loop. If the exit stayed open after 0.5, Idle would be left on the
    // next step.
    animator->SetBool("Wave", true);
    engine.StepFrames(5, kDt);  // up to 1.375
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    engine.Step(kDt);  // 1.5: the second loop's exit point
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
}

// Bends the spine a little in each pose callback, and the right hand after all per-frame work.
class SpineTweak : public Kestrane {
public:
    // Must be set before the first step, and the Spine and RightHand bones must be mapped: the
    // callbacks use them without a check.
    Animator* animator = nullptr;
    int calls = 0;
    void OnAnimatorIK(int layer) override {
        ++calls;
        EXPECT_EQ(layer, 0);
        // A relative turn, added to whatever pose the bone has. It stays at 10 degrees only if the
        // animator puts the bone back to rest before each callback.
        animator->GetBoneTransform(HumanBodyBones::Spine)->Rotate(Vector3(0, 10, 0));
        animator->SetLookAtWeight(1.0f);
    }
    // Runs outside the pose callback, so the animator must also undo changes made after its own
    // step.
    void LateUpdate() override { animator->GetBoneTransform(HumanBodyBones::RightHand)->Rotate(Vector3(5, 0, 0)); }
};

// Counts its pose callbacks; the first one may add or remove scripts on the same object.
class PoseCounter : public Kestrane {
public:
    std::function<void(PoseCounter&)> onFirst;
    int calls = 0;
    void OnAnimatorIK(int) override {
        // The count rises before the callback runs, so onFirst is called on the first pose
        // callback only.
        if (++calls == 1 && onFirst) onFirst(*this);
    }
};

// The set of scripts on the object changes between steps and even during a callback. Each live
// script must get exactly one call per step, and none may be lost or called after its destruction.
TEST(Animator, PoseCallbacksReachScriptsAddedOrRemovedMeanwhile) {
    Engine engine;
    auto* hero = GameObject::Create("Hero");
    hero->AddComponent<Animator>()->SetController(FourStates());
    auto* first = hero->AddComponent<PoseCounter>();
    engine.StepFrames(2, kDt);
    EXPECT_EQ(first->calls, 2);
    auto* later = hero->AddComponent<PoseCounter>();  // seen from the next step
    auto* doomed = hero->AddComponent<PoseCounter>();
    engine.Step(kDt);
    EXPECT_EQ(later->calls, 1);
    EXPECT_EQ(doomed->calls, 1);
    Object::DestroyImmediate(doomed);
    engine.Step(kDt);
    // Two steps alone, one with all three and one after the removal make 4; the script added later
    // saw the last two.
    EXPECT_EQ(first->calls, 4);
    EXPECT_EQ(later->calls, 2);
    // A callback that adds a script: the new one gets its call in the same step, the rest keep theirs.
    PoseCounter* added = nullptr;
    auto* adder = hero->AddComponent<PoseCounter>();
    // Adds a component while the animator is going through the scripts of this very object, so the
    // list it walks can change under it.
    adder->onFirst = [&](PoseCounter& self) { added = self.gameObject()->AddComponent<PoseCounter>(); };
    engine.Step(kDt);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->calls, 1);
    // One more call each than before: the addition neither repeated nor skipped the older scripts.
    EXPECT_EQ(first->calls, 5);
    EXPECT_EQ(later->calls, 3);
    EXPECT_EQ(adder->calls, 1);
}

// Scripts turn bones relative to their present pose, in the pose callback and in LateUpdate. After
// ten steps each bone must show one tweak on top of its rest pose, not the sum of ten.
TEST(Animator, PoseCallbackTweaksDoNotCompound) {
    Engine engine;
    auto* hero = GameObject::Create("Hero");
    auto* hips = GameObject::Create("Hips", hero->transform());
    auto* spine = GameObject::Create("Spine", hips->transform());
    auto* hand = GameObject::Create("Hand", spine->transform());
    // Set before the bones are mapped and different from identity, so that a reset to identity
    // instead of the rest pose would be noticed.
    const Quaternion spineRest = Quaternion::Euler(0, 0, 30);
    spine->transform()->SetLocalRotation(spineRest);

    auto* animator = hero->AddComponent<Animator>();
    animator->SetController(FourStates());
    EXPECT_TRUE(animator->MapBone(HumanBodyBones::Hips, "Hips"));
    // The path runs from the animator's object down through child names, so Spine needs its parent
    // in it.
    EXPECT_TRUE(animator->MapBone(HumanBodyBones::Spine, "Hips/Spine"));
    // A bone can also be given directly, without a path.
    animator->SetBoneTransform(HumanBodyBones::RightHand, hand->transform());
    // An unmapped bone is null, not an error.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Neck), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Spine), spine->transform());
    EXPECT_TRUE(animator->isHuman());
    auto* tweak = hero->AddComponent<SpineTweak>();
    tweak->animator = animator;

    engine.StepFrames(10, kDt);
    EXPECT_EQ(tweak->calls, 10);
    // The rest rotation with a single 10 degree turn after it. Turns that added up over ten steps
    // would give 100.
    const Quaternion expectedSpine = spineRest * Quaternion::Euler(0, 10, 0);
    EXPECT_LT(Quaternion::Angle(spine->transform()->localRotation(), expectedSpine), 0.01f);
    // The hand's rest is identity, so one 5 degree turn is all that may be left.
    EXPECT_LT(Quaternion::Angle(hand->transform()->localRotation(), Quaternion::Euler(5, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 1.0f);

    // Bones set through the animator also go back to rest at the next step.
    animator->SetBoneLocalRotation(HumanBodyBones::Hips, Quaternion::Euler(0, 45, 0));
    // With the script off, nothing turns the spine again after the reset, and the next step leaves
    // the bare rest pose.
    tweak->SetEnabled(false);
    engine.Step(kDt);
    EXPECT_EQ(hips->transform()->localRotation(), Quaternion::identity);
    EXPECT_EQ(spine->transform()->localRotation(), animator->GetBoneRestRotation(HumanBodyBones::Spine));
}

// An event that no script on the object handles is an error in the log, and the animator carries
// on.
TEST(Animator, EventWithoutReceiverLogsAnError) {
    LogCapture capture;
    Engine engine;
    auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
    animator->SetController(FourStates());
    // Exactly 0.5 s: an event fires in the step that lands on its time, not in the one after.
    engine.StepFrames(4, kDt);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"SendMessage Step has no receiver!"}));
}

TEST(Animator, MissingBonePathLogsAnError) {
    LogCapture capture;
    Engine engine;
    auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
    // The object has no children, so the path leads nowhere. The call returns false and the bone
    // stays unmapped.
    EXPECT_FALSE(animator->MapBone(HumanBodyBones::Head, "Hips/Head"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Animator on \"Hero\": no bone at \"Hips/Head\""}));
}

// Destroys its own object at the first event: the animator must stop touching itself.
class SelfDestroyer : public Kestrane {
public:
    static const MethodTable<SelfDestroyer>& Methods() {
        static const MethodTable<SelfDestroyer> table{{"AttackStart", &SelfDestroyer::AttackStart}};
        return table;
    }
    // Static, because the test reads it after the instance is gone.
    static inline int calls = 0;
    void AttackStart() {
        // Counted first: the next line destroys this component along with its object, and no
        // member may be touched after it.
        ++calls;
        Object::DestroyImmediate(gameObject());
    }
};

// The handler destroys the animator while it is still inside its own step, so after each event it
// must find out whether it still exists before it goes on.
TEST(Animator, EventHandlerMayDestroyTheObject) {
    Engine engine;
    auto* hero = GameObject::Create("Hero");
    auto* animator = hero->AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Attack");
    c->AddState("Idle", 1.0f, true);
    // The same event twice at the same time: a second call would mean the animator went on firing
    // after the first had destroyed it.
    c->AddState("Attack", 0.5f).AddEvent(0.0f, "AttackStart").AddEvent(0.0f, "AttackStart");
    c->AddTransition("Idle", "Attack").If("Attack");
    animator->SetController(c);
    hero->AddComponent<SelfDestroyer>();
    // A static keeps its value between runs in one process, so it starts from zero here.
    SelfDestroyer::calls = 0;
    animator->SetTrigger("Attack");
    // hero and animator dangle once Attack is entered, so only the static counter is read
    // afterwards.
    engine.StepFrames(6, kDt);
    EXPECT_EQ(SelfDestroyer::calls, 1);
}

}  // namespace
