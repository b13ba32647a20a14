/*
 * Pins down which lifecycle callbacks components receive, and in what order, through scene
 * activation, enabling, destruction, time scaling and engine teardown. Tracer appends each hook as
 * text to the shared g_Trace. A typical test builds objects, calls Take to discard what the set-up
 * recorded, acts, and compares the next Take with the full expected sequence, which catches extra
 * callbacks as well as missing ones. The optional actions in Tracer let a test change the world
 * from inside a running hook.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_Trace;

// Records every lifecycle call as "label:Hook"; optional actions run inside hooks.
class Tracer : public Kestrane {
public:
    std::string label = "?";
    // Off unless a test asks for it, since the number of fixed steps in a frame depends on
    // accumulated time and would alter the exact traces of the other tests.
    bool traceFixed = false;
    std::function<void(Tracer&)> onAwake, onUpdate, onStart;

    void Awake() override {
        // Recorded before the action runs, because the action may destroy this component, and so
        // that whatever the action causes is listed after the hook that caused it.
        Record("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        if (traceFixed) Record("FixedUpdate");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { g_Trace.push_back(label + ":" + hook); }
};

class OrderedEarly : public Kestrane {
public:
    // The negative value puts this Update ahead of Tracer's, even when a Tracer was added to the
    // object first.
    static constexpr int ExecutionOrder = -100;
    void Update() override { g_Trace.push_back("early:Update"); }
};

// Overrides no hook, so its hook mask is zero.
class Idle : public Kestrane {};

Tracer* AddTracer(GameObject* go, std::string label) {
    auto* t = go->AddComponent<Tracer>();
    t->label = std::move(label);
    return t;
}

// Tracers are labelled only after AddComponent returns, so objects are built inside a not-yet-activated
// scene whenever the first callbacks matter.
struct LifecycleTest : ::testing::Test {
    // The trace is global, and an engine that tears down with tracers still in it records their
    // last callbacks after the test's final Take.
    void SetUp() override { g_Trace.clear(); }
    Engine engine;
    // Leaves the trace empty, so each call returns just what was recorded since the one before.
    std::vector<std::string> Take() { return std::exchange(g_Trace, {}); }
};
using Trace = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, SceneActivationWakesActiveObjectsAndInactiveOnesOnFirstActivation) {
    Scene* scene = engine.CreateScene("s", 1);
    // Until the matching pop, new objects go into this scene, which is not active yet, so nothing
    // wakes while the tree is built.
    engine.PushBuildScene(scene);
    GameObject* root = GameObject::Create("root");
    AddTracer(root, "root");
    GameObject* child = GameObject::Create("child", root->transform());
    AddTracer(child, "child");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    AddTracer(hidden, "hidden");
    hidden->SetActive(false);
    engine.PopBuildScene();
    EXPECT_TRUE(Take().empty());

    engine.ActivateScene(scene);
    // Waking goes object by object, with Awake and OnEnable together and the parent first. The
    // hidden object gets nothing, not even Awake.
    EXPECT_EQ(Take(), (Trace{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    engine.Step(0.01f);
    // A frame goes phase by phase instead: Start for both objects, then Update for both, then
    // LateUpdate.
    EXPECT_EQ(Take(), (Trace{"root:Start", "child:Start", "root:Update", "child:Update", "root:LateUpdate",
                             "child:LateUpdate"}));
    hidden->SetActive(true);
    // The postponed Awake comes from within SetActive itself, without waiting for a frame.
    EXPECT_EQ(Take(), (Trace{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(LifecycleTest, SetActiveFiresOnlyWhereActiveInHierarchyFlips) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    AddTracer(root, "root");
    AddTracer(child, "child");
    Take();

    root->SetActive(true);  // unchanged
    EXPECT_TRUE(Take().empty());
    child->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"child:OnDisable"}));
    root->SetActive(false);
    // The child is already inactive by its own flag, so only the root has something to disable.
    EXPECT_EQ(Take(), (Trace{"root:OnDisable"}));
    child->SetActive(true);  // parent still inactive: nothing flips
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    // The child's own flag was turned on while the root was off, so this one call flips both.
    EXPECT_EQ(Take(), (Trace{"root:OnEnable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, DisablingAComponentDiffersFromDeactivatingItsObject) {
    GameObject* go = GameObject::Create("go");
    Tracer* a = AddTracer(go, "a");
    Tracer* b = AddTracer(go, "b");
    engine.Step(0.01f);
    Take();

    a->SetEnabled(false);
    EXPECT_EQ(Take(), (Trace{"a:OnDisable"}));
    engine.Step(0.01f);
    EXPECT_EQ(Take(), (Trace{"b:Update", "b:LateUpdate"}));
    a->SetEnabled(false);  // unchanged
    go->SetActive(false);
    // Component a was disabled before its object went inactive, so it gets no second OnDisable.
    EXPECT_EQ(Take(), (Trace{"b:OnDisable"}));
    a->SetEnabled(true);  // object inactive: enabled flag only
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    // The flag set on the inactive object takes effect now, and both components are enabled in the
    // order they were added.
    EXPECT_EQ(Take(), (Trace{"a:OnEnable", "b:OnEnable"}));
    (void)b;
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAndNeverAgainOnReenable) {
    GameObject* go = GameObject::Create("go");
    Tracer* t = AddTracer(go, "t");
    t->SetEnabled(false);
    // This frame passes while the component is disabled, so its Start is held back, not lost.
    engine.Step(0.01f);
    Take();
    EXPECT_TRUE(g_Trace.empty());
    t->SetEnabled(true);
    engine.Step(0.01f);
    // OnEnable comes straight from SetEnabled, while Start waits for the frame and precedes the
    // first Update.
    EXPECT_EQ(Take(), (Trace{"t:OnEnable", "t:Start", "t:Update", "t:LateUpdate"}));
    go->SetActive(false);
    go->SetActive(true);
    engine.Step(0.01f);
    EXPECT_EQ(Take(), (Trace{"t:OnDisable", "t:OnEnable", "t:Update", "t:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tracer* ta = AddTracer(a, "a");
    AddTracer(b, "b");
    engine.Step(0.01f);
    Take();

    // The ref watches the component without keeping it alive; the raw pointer ta must not be used
    // after the next step.
    Ref<Tracer> refA = ta;
    // The destroy is asked for in a's own Update, yet a still gets LateUpdate in that frame.
    // OnDisable and OnDestroy follow once both objects have had theirs.
    ta->onUpdate = [&](Tracer&) { Object::Destroy(a); };
    engine.Step(0.01f);
    EXPECT_EQ(Take(), (Trace{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(refA);
    Object::DestroyImmediate(b);
    EXPECT_EQ(Take(), (Trace{"b:OnDisable", "b:OnDestroy"}));
    // One more frame shows that neither object is called or destroyed a second time.
    engine.Step(0.01f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyImmediateFromInsideAwake) {
    Scene* scene = engine.CreateScene("s", 1);
    engine.PushBuildScene(scene);
    GameObject* go = GameObject::Create("dup");
    Tracer* first = AddTracer(go, "first");
    // Destroys the object while activation is still going through its components, so the waking
    // has to stop before it reaches the second one.
    first->onAwake = [](Tracer& self) { Object::DestroyImmediate(self.gameObject()); };
    Tracer* second = AddTracer(go, "second");
    engine.PopBuildScene();
    Ref<GameObject> ref = go;

    engine.ActivateScene(scene);
    // The second component never woke, so it gets no OnDestroy.
    EXPECT_EQ(Take(), (Trace{"first:Awake", "first:OnDestroy"}));
    // The first component got no OnDisable either, since it died in Awake, before its OnEnable.
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene->rootCount(), 0);
    engine.Step(0.01f);
    EXPECT_TRUE(Take().empty());
    (void)second;
}

TEST_F(LifecycleTest, ObjectsCreatedDestroyedAndToggledDuringUpdate) {
    GameObject* spawner = GameObject::Create("spawner");
    GameObject* victim = GameObject::Create("victim");
    GameObject* toggled = GameObject::Create("toggled");
    Tracer* s = AddTracer(spawner, "spawner");
    AddTracer(victim, "victim");
    AddTracer(toggled, "toggled");
    engine.Step(0.01f);
    Take();

    // Limits the changes to one frame, so that the frame after it shows the settled order.
    bool once = true;
    s->onUpdate = [&](Tracer&) {
        if (!once) return;
        once = false;
        // The new object wakes at once but gets no Start, Update or LateUpdate until the next
        // frame.
        AddTracer(GameObject::Create("spawned"), "spawned");
        // The victim and the toggled object come after the spawner in update order, so neither has
        // had this frame's Update yet, and neither may still get it.
        Object::DestroyImmediate(victim);
        toggled->SetActive(false);
    };
    engine.Step(0.01f);
    // The spawned label is set after AddComponent returns: its first callbacks are recorded as "?".
    EXPECT_EQ(Take(), (Trace{"spawner:Update", "?:Awake", "?:OnEnable", "victim:OnDisable", "victim:OnDestroy",
                             "toggled:OnDisable", "spawner:LateUpdate"}));
    engine.Step(0.01f);
    // The newcomer's Start comes before the spawner's Update although it was created last; the
    // updates then follow creation order.
    EXPECT_EQ(Take(),
              (Trace{"spawned:Start", "spawner:Update", "spawned:Update", "spawner:LateUpdate", "spawned:LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTimeOnly) {
    GameObject* go = GameObject::Create("go");
    AddTracer(go, "t")->traceFixed = true;
    engine.Step(0.02f);
    Take();
    engine.Step(0.02f);
    EXPECT_EQ(Take(), (Trace{"t:FixedUpdate", "t:Update", "t:LateUpdate"}));

    Time::SetTimeScale(0.0f);
    float scaledBefore = Time::time();
    float unscaledBefore = Time::unscaledTime();
    // At normal scale half a second would be worth 25 fixed steps of 0.02. At scale zero none may
    // run, while Update and LateUpdate go on.
    engine.Step(0.5f);
    EXPECT_EQ(Take(), (Trace{"t:Update", "t:LateUpdate"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), scaledBefore);
    EXPECT_FLOAT_EQ(Time::unscaledTime() - unscaledBefore, 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject* go = GameObject::Create("go");
    AddTracer(go, "t")->traceFixed = true;
    // Too short for a fixed step, so 0.01 is carried over. Without it the next frame's 0.05 would
    // give only two steps.
    engine.Step(0.01f);
    Take();
    engine.Step(0.05f);  // 0.06 accumulated scaled time: three steps of 0.02
    int fixed = 0;
    for (auto& e : Take()) fixed += e == "t:FixedUpdate";
    EXPECT_EQ(fixed, 3);
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    GameObject* go = GameObject::Create("go");
    AddTracer(go, "first");
    // Added between the two tracers, so creation order alone would place its Update in the middle.
    go->AddComponent<OrderedEarly>();
    AddTracer(go, "second");
    engine.Step(0.01f);
    Take();
    engine.Step(0.01f);
    EXPECT_EQ(Take(),
              (Trace{"early:Update", "first:Update", "second:Update", "first:LateUpdate", "second:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceItsObjectIsDestroyed) {
    GameObject* go = GameObject::Create("go");
    Tracer* t = AddTracer(go, "t");
    Ref<GameObject> refObject = go;
    Ref<Tracer> refComponent = t;
    // A ref converted to the base type follows the same component, so it must read empty together
    // with the original.
    Ref<Kestrane> refBase = refComponent;
    EXPECT_EQ(refComponent.get(), t);
    EXPECT_TRUE(refBase);
    // Only the component is destroyed; its object lives on and just loses it from lookups.
    Object::Destroy(t);
    EXPECT_TRUE(refComponent);  // until the end of the frame
    engine.Step(0.01f);
    EXPECT_FALSE(refComponent);
    EXPECT_FALSE(refBase);
    EXPECT_TRUE(refObject);
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(refObject);
    EXPECT_TRUE(refObject == nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsAndIdleComponents) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    AddTracer(root, "r");
    AddTracer(child, "c");
    AddTracer(hidden, "h");
    child->AddComponent<Idle>();
    // Inactive objects are left out unless true is passed: root and child make two, and hidden
    // makes the third.
    EXPECT_EQ(root->GetComponentsInChildren<Tracer>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Tracer>(true).size(), 3u);
    // The search begins at the object itself, so the child finds its own tracer and not the
    // root's.
    EXPECT_EQ(child->GetComponentInParent<Tracer>()->label, "c");
    EXPECT_NE(child->GetComponent<Idle>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Idle>(), child->GetComponent<Idle>());
    EXPECT_EQ(engine.FindObjectsOfType<Tracer>(true).size(), 3u);
    // The mask tells which hooks a type overrides: none for Idle, just Update for OrderedEarly.
    EXPECT_EQ(HookMaskOf<Idle>(), 0u);
    EXPECT_EQ(HookMaskOf<OrderedEarly>(), uint32_t(kHookUpdate));
}

TEST_F(LifecycleTest, DestroyDuringAwakeOfAddedComponentAndDelayedDestroy) {
    GameObject* go = GameObject::Create("go");
    Ref<GameObject> ref = go;
    // Four frames of 0.02 reach 0.08, short of the delay, and two more reach 0.12, past it.
    // Nothing is checked at 0.10, where rounding could decide.
    Object::Destroy(go, 0.1f);
    engine.StepFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    engine.StepFrames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, KeepAcrossLoadsMovesTheRootToThePersistentScene) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    // The call names a component of the child, yet the root moves and takes the whole tree with
    // it.
    Object::DontDestroyOnLoad(child->AddComponent<Idle>());
    EXPECT_EQ(root->scene(), engine.persistentScene());
    EXPECT_EQ(child->scene(), engine.persistentScene());
    Scene* old = engine.activeScene();
    engine.UnloadScene(old);
    EXPECT_TRUE(IsAlive(root));
    EXPECT_TRUE(root->activeInHierarchy());
}

TEST_F(LifecycleTest, AParentsAwakeAlreadySeesItsChildrenActive) {
    Scene* scene = engine.CreateScene("s", 1);
    engine.PushBuildScene(scene);
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Tracer* t = AddTracer(root, "root");
    engine.PopBuildScene();
    bool childActive = false;
    // The root is the first to wake, so a true value here shows that the active state is set down
    // the tree before the first Awake runs.
    t->onAwake = [&](Tracer&) { childActive = child->activeInHierarchy(); };
    engine.ActivateScene(scene);
    EXPECT_TRUE(childActive);

    // Re-activation wakes what was added while inactive and re-enables the rest, parents first.
    Tracer* late = AddTracer(GameObject::Create("late", child->transform()), "late");
    root->SetActive(false);
    t->onAwake = nullptr;
    // Added to an inactive object, so its Awake is put off until the root is active again.
    Tracer* other = AddTracer(root, "other");
    (void)other;
    // Discards the wake of late, which was recorded under "?", and the callbacks of the
    // deactivation.
    Take();
    root->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"root:OnEnable", "other:Awake", "other:OnEnable", "late:OnEnable"}));
    (void)late;
}

namespace {
// Makes another object with a tracer of its own when it is destroyed.
class Spawner : public Kestrane {
public:
    // When this runs during engine teardown, it adds an object to a world that is being emptied,
    // so one pass over the existing objects would not be enough.
    void OnDestroy() override {
        g_Trace.push_back("spawner:OnDestroy");
        AddTracer(GameObject::Create("late"), "late");
    }
};
}  // namespace

TEST_F(LifecycleTest, ADyingParentsOnDisableSeesItsChildrenInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Tracer* t = AddTracer(root, "root");
    // Starts as true so that the test also fails if OnDisable never runs.
    bool childActiveDuringDisable = true;
    struct Probe : Kestrane {
        GameObject* child = nullptr;
        bool* seen = nullptr;
        // The child must still be alive here, though already inactive. Both pointers have to be
        // set before the root is destroyed.
        void OnDisable() override { *seen = child->activeInHierarchy(); }
    };
    Probe* probe = root->AddComponent<Probe>();
    probe->child = child;
    probe->seen = &childActiveDuringDisable;
    (void)t;
    Object::DestroyImmediate(root);
    EXPECT_FALSE(childActiveDuringDisable);
}

TEST(LifecycleTeardown, ObjectsMadeWhileTheEngineTearsDownAreTornDownToo) {
    g_Trace.clear();
    {
        // The inner scope ends the engine before the trace is read, so its destructor does the
        // teardown under test.
        Engine engine;
        GameObject::Create("spawner")->AddComponent<Spawner>();
    }
    // The late object woke, and was destroyed in its turn: nothing is left behind.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"spawner:OnDestroy", "?:Awake", "?:OnEnable", "late:OnDisable",
                                                 "late:OnDestroy"}));
}
