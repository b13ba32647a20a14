/*
 * Drives SceneManager through an engine that is stepped by hand, frame by frame. Each test starts
 * with three registered scenes whose builders create objects, mostly carrying probes that write
 * every lifecycle hook into one shared trace. A load call only files a request; the scenes change
 * at the end of a later engine step, so tests request, step, then compare. Taking the trace also
 * empties it, so each comparison covers just the hooks since the last one. The registry, the trace
 * and the static counters outlive a single test, which is why the fixture resets them before every
 * run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "engine/world/Time.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;
using namespace scenetest;

namespace {
constexpr float kDt = 0.02f;

// Kept across scene loads from its first wake, like the start-up scene's services.
class Survivor : public Kestrane {
public:
    // Static because the components are created inside scene builders and may be gone when the
    // test reads the count. It carries over between tests unless SetUp zeroes it.
    static inline int destroyed = 0;
    void Awake() override { Object::DontDestroyOnLoad(gameObject()); }
    void OnDestroy() override { ++destroyed; }
};

// The first copy registers itself and survives; a later copy removes its whole object while waking.
class Essential : public Kestrane {
public:
    // Still refers to the first copy on a second load, since that copy sits in the persistent
    // scene. A Ref tests false once its object is destroyed, so a dead instance would not block a
    // new one.
    static inline Ref<Essential> instance;
    static inline int destroyed = 0;
    void Awake() override {
        // The early return matters: a duplicate that ran on would overwrite the instance with
        // itself and move its dying object into the persistent scene.
        if (instance) {
            Object::DestroyImmediate(gameObject());
            return;
        }
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override { ++destroyed; }
};

// The menu's background loader: fills a bar with progress / 0.9, allows activation at 0.9, hides when done.
class Loader : public Kestrane {
public:
    // Null until Start has run. Update uses it unchecked and relies on Start coming first in the
    // frame.
    AsyncOperation* op = nullptr;
    std::vector<float> fills;
    void Start() override {
        op = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
        op->SetAllowSceneActivation(false);
    }
    // The done check comes first so that the final progress of 1.0 is never recorded; it would add
    // a fill of about 1.11. Hiding the object also ends further updates, so the list stops
    // growing.
    void Update() override {
        if (op->isDone()) {
            gameObject()->SetActive(false);
            return;
        }
        fills.push_back(op->progress() / 0.9f);
        if (op->progress() >= 0.9f) op->SetAllowSceneActivation(true);
    }
};

// Passes true to include inactive objects, and the search also covers the persistent scene, so
// survivors are counted along with the objects of loaded scenes.
template <class T>
int CountAlive() {
    return static_cast<int>(Engine::Current().FindObjectsOfType<T>(true).size());
}

// Looks at root objects only and returns the first match. A null scene gives null, so a failed
// scene lookup shows up as a failed expectation and not as a crash.
GameObject* FindRoot(Scene* scene, const std::string& name) {
    if (!scene) return nullptr;
    for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

struct SceneManagerTest : ::testing::Test {
    Engine engine;
    LogCapture capture;

    void SetUp() override {
        SceneManager::ClearRegistry();
        Trace().clear();
        Survivor::destroyed = 0;
        // Essential decides in Awake by this reference, so a leftover from an earlier test must
        // not be able to make the first copy of the next one look like a duplicate.
        Essential::instance = nullptr;
        Essential::destroyed = 0;
        SceneManager::Register(0, "Startup", [] {
            GameObject::Create("Services")->AddComponent<Survivor>();
            ProbedObject("Screen");
        });
        SceneManager::Register(1, "Menu", [] { ProbedObject("MenuRoot"); });
        SceneManager::Register(2, "game", [] { ProbedObject("Stage"); });
    }
    void TearDown() override { SceneManager::ClearRegistry(); }

    // One step is enough because a plain load is carried out at the end of that frame. The new
    // objects wake in this step, but their Start waits for the next one, so a trace taken after
    // the following step opens with a Start line.
    void LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        SceneManager::LoadScene(name, mode);
        engine.Step(kDt);
    }
};
}  // namespace

TEST_F(SceneManagerTest, SingleLoadTakesEffectAtFrameEndReplacingScenesAndKeepingSurvivors) {
    Scene* untitled = SceneManager::GetActiveScene();
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::GetActiveScene(), untitled);  // nothing happens before the frame end
    engine.Step(kDt);
    Scene* startup = SceneManager::GetActiveScene();
    ASSERT_EQ(startup->name(), "Startup");
    EXPECT_EQ(startup->buildIndex(), 0);
    EXPECT_FALSE(untitled->isLoaded());
    GameObject* services = FindRoot(engine.persistentScene(), "Services");
    ASSERT_NE(services, nullptr);
    // Held as a Ref because the next load destroys this object and the test then asks whether the
    // reference has gone false. The services object is expected to live, so a plain pointer does
    // for it.
    Ref<GameObject> screen = FindRoot(startup, "Screen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(TakeTrace(), (Lines{"Screen:Awake", "Screen:OnEnable"}));

    LoadNow("Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    Scene* menu = SceneManager::GetActiveScene();
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(menu->buildIndex(), 1);
    EXPECT_FALSE(startup->isLoaded());
    EXPECT_FALSE(screen);
    EXPECT_TRUE(IsAlive(services));
    EXPECT_EQ(services->scene(), engine.persistentScene());
    EXPECT_EQ(Survivor::destroyed, 0);
    // Screen woke at the end of the previous frame, so its Start falls in the very step that later
    // removes it. The old scene is torn down completely before the new one wakes anything.
    EXPECT_EQ(TakeTrace(),
              (Lines{"Screen:Start", "Screen:OnDisable", "Screen:OnDestroy", "MenuRoot:Awake", "MenuRoot:OnEnable"}));
    engine.Step(kDt);
    EXPECT_EQ(TakeTrace(), (Lines{"MenuRoot:Start"}));
}

TEST_F(SceneManagerTest, AdditiveAsyncLoadReportsProgressHoldsForActivationThenWakesItsObjects) {
    LoadNow("Menu");
    Scene* menu = SceneManager::GetActiveScene();
    TakeTrace();

    AsyncOperation* op = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->allowSceneActivation());
    op->SetAllowSceneActivation(false);
    int completed = 0;
    op->OnCompleted([&](AsyncOperation& done) {
        EXPECT_EQ(&done, op);
        ++completed;
    });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // Progress climbs by 0.3 a frame and stops at 0.9 while activation is held. Three steps reach
    // the cap and the last two show that it stays there without completing.
    const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (float progress : expected) {
        engine.Step(kDt);
        EXPECT_FLOAT_EQ(op->progress(), progress);
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(op->keepWaiting());
    }
    EXPECT_EQ(SceneManager::GetSceneByName("game"), nullptr);
    EXPECT_EQ(TakeTrace(), Lines{"MenuRoot:Start"});  // nothing built or woken while held

    // Permission alone changes nothing; the step after it builds the scene, wakes its objects,
    // sets progress to 1.0 and runs the callback once. Stage has no Start line yet because that
    // belongs to the next frame.
    op->SetAllowSceneActivation(true);
    engine.Step(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->keepWaiting());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TakeTrace(), (Lines{"Stage:Awake", "Stage:OnEnable"}));
    Scene* game = SceneManager::GetSceneByName("game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(op->scene(), game);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);  // additive loads leave the active scene alone
    EXPECT_NE(FindRoot(game, "Stage"), nullptr);

    int late = 0;
    op->OnCompleted([&](AsyncOperation&) { ++late; });  // already done: called at once
    EXPECT_EQ(late, 1);
}

TEST_F(SceneManagerTest, MenuLoaderFillsItsBarAndHidesOnceTheStageIsLoaded) {
    // Registering index 1 again under the same name replaces the fixture's builder, so the menu
    // now holds a loader and no probe.
    SceneManager::Register(1, "Menu", [] { GameObject::Create("Loader")->AddComponent<Loader>(); });
    LoadNow("Menu");
    Loader* loader = engine.FindObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    // Frame 1 runs Start and records 0. Frames 2 and 3 record 0.3 / 0.9 and 0.6 / 0.9. Frame 4
    // records 1.0 and allows activation, which happens at that frame's end. Frame 5 sees the
    // finished load and hides the object, so five frames leave four fills.
    engine.StepFrames(5, kDt);
    ASSERT_EQ(loader->fills.size(), 4u);
    const float fills[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(loader->fills[i], fills[i], 1e-5f) << i;
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_NE(SceneManager::GetSceneByName("game"), nullptr);
    EXPECT_FALSE(loader->gameObject()->activeSelf());
}

TEST_F(SceneManagerTest, DefaultAsyncLoadActivatesOnTheFrameAfterReachingTheHeldProgress) {
    AsyncOperation* op = SceneManager::LoadSceneAsync(2);
    // Three frames bring progress to 0.9. Even with activation allowed from the start, the frame
    // that reaches 0.9 does not activate; the fourth one does.
    engine.StepFrames(3, kDt);
    EXPECT_FALSE(op->isDone());
    engine.Step(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);  // a single load makes its scene active
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, AsyncLoadsActivateInTheOrderTheyStarted) {
    AsyncOperation* held = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    AsyncOperation* next = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    // Six frames would be plenty for the second load alone, which needs four. It stays at 0.9
    // although it may activate, because the held load ahead of it blocks the queue.
    engine.StepFrames(6, kDt);
    EXPECT_FLOAT_EQ(next->progress(), 0.9f);
    EXPECT_FALSE(next->isDone());
    // Releasing the first load lets both finish in a single step, in starting order. Index 0 is
    // still the scene the engine began with, so the two additive scenes sit at 1 and 2.
    held->SetAllowSceneActivation(true);
    engine.Step(kDt);
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneAt(2)->name(), "game");
}

TEST_F(SceneManagerTest, SurvivorsAreUntouchedWhenTheStartupSceneLoadsAgain) {
    LoadNow("Startup");
    Ref<GameObject> first = FindRoot(engine.persistentScene(), "Services");
    ASSERT_TRUE(first);
    TakeTrace();

    // The second load replaces the startup scene with a fresh copy of itself. The old Screen is
    // destroyed and a new one wakes, while the first Services object is out of reach in the
    // persistent scene.
    LoadNow("Startup");
    EXPECT_TRUE(first);
    EXPECT_EQ(Survivor::destroyed, 0);
    EXPECT_EQ(first->scene(), engine.persistentScene());
    // Without a component that removes its duplicate, the reloaded scene brings its own copy.
    EXPECT_EQ(CountAlive<Survivor>(), 2);
    EXPECT_EQ(TakeTrace(),
              (Lines{"Screen:Start", "Screen:OnDisable", "Screen:OnDestroy", "Screen:Awake", "Screen:OnEnable"}));
    EXPECT_EQ(CountAlive<Probe>(), 1);
}

TEST_F(SceneManagerTest, LoadingTheStartupSceneTwiceLeavesOneEssentialService) {
    SceneManager::Register(0, "Startup", [] {
        GameObject::Create("Profile")->AddComponent<Essential>();
        ProbedObject("Screen");  // after a root that leaves the scene while waking: must still wake
    });
    LoadNow("Startup");
    Ref<Essential> first = Essential::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(TakeTrace(), (Lines{"Screen:Awake", "Screen:OnEnable"}));

    LoadNow("Startup");
    EXPECT_EQ(CountAlive<Essential>(), 1);
    EXPECT_EQ(Essential::instance, first);
    EXPECT_EQ(Essential::destroyed, 1);  // the duplicate
    EXPECT_EQ(first->gameObject()->scene(), engine.persistentScene());
    EXPECT_EQ(TakeTrace(),
              (Lines{"Screen:Start", "Screen:OnDisable", "Screen:OnDestroy", "Screen:Awake", "Screen:OnEnable"}));
    // Only Screen is left as a root. The first Profile moved to the persistent scene during the
    // earlier load, and the duplicate destroyed itself while waking, so neither may linger in the
    // root list.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(SceneManagerTest, EventsFireAfterTheNewObjectsWokeInAFixedOrder) {
    LoadNow("Startup");
    TakeTrace();
    // Accepts a null scene and prints "none" for it. It is also called with a scene that has
    // already been unloaded, so it relies on the Scene object and its name staying readable after
    // unloading.
    auto name = [](Scene* s) { return s ? s->name() : std::string("none"); };
    SceneManager::AddSceneUnloadedListener([&](Scene* s) { Trace().push_back("unloaded:" + name(s)); });
    SceneManager::AddActiveSceneChangedListener(
        [&](Scene* from, Scene* to) { Trace().push_back("active:" + name(from) + "->" + name(to)); });
    int removedCalls = 0;
    // Registered first and removed before any load, so its counter must still be zero at the end.
    // Removal goes by the number that the add call returned and must leave the other listener in
    // place.
    int removed = SceneManager::AddSceneLoadedListener([&](Scene*, LoadSceneMode) { ++removedCalls; });
    SceneManager::AddSceneLoadedListener([&](Scene* s, LoadSceneMode mode) {
        Trace().push_back("loaded:" + name(s) + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
    });
    SceneManager::RemoveSceneLoadedListener(removed);

    // A single load reports the unload of the old scene, then wakes the new objects, then
    // announces the active scene change, and comes to the loaded event last. Loaded listeners can
    // therefore count on woken objects and an up-to-date active scene.
    LoadNow("Menu");
    EXPECT_EQ(TakeTrace(),
              (Lines{"Screen:Start", "Screen:OnDisable", "Screen:OnDestroy", "unloaded:Startup", "MenuRoot:Awake",
                     "MenuRoot:OnEnable", "active:Startup->Menu", "loaded:Menu:single"}));
    AsyncOperation* op = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
    op->OnCompleted([](AsyncOperation&) { Trace().push_back("completed"); });
    // Three frames to reach 0.9 and one to activate. No active change is reported for an additive
    // load, and the operation's own callback runs after the loaded listeners.
    engine.StepFrames(4, kDt);
    EXPECT_EQ(TakeTrace(),
              (Lines{"MenuRoot:Start", "Stage:Awake", "Stage:OnEnable", "loaded:game:additive", "completed"}));

    // Menu is the active scene here, so unloading it hands that role to the remaining scene. The
    // change is announced after the unloaded event.
    ASSERT_NE(SceneManager::UnloadSceneAsync("Menu"), nullptr);
    engine.Step(kDt);
    EXPECT_EQ(TakeTrace(),
              (Lines{"Stage:Start", "MenuRoot:OnDisable", "MenuRoot:OnDestroy", "unloaded:Menu", "active:Menu->game"}));
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(SceneManagerTest, ActiveSceneSwitchesBetweenLoadedScenes) {
    LoadNow("Menu");
    LoadNow("game", LoadSceneMode::Additive);
    Scene* menu = SceneManager::GetSceneByBuildIndex(1);
    Scene* game = SceneManager::GetSceneByBuildIndex(2);
    ASSERT_TRUE(menu && game);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(SceneManager::GetSceneAt(0), menu);

    EXPECT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
    EXPECT_EQ(GameObject::Create("spawned")->scene(), game);  // new objects go into the active scene
    EXPECT_TRUE(SceneManager::SetActiveScene(menu));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_TRUE(capture.Errors().empty());

    // The pointer to the unloaded scene is used again below: the request must be refused, and the
    // error text still reads the scene's name. The persistent scene is refused with the same
    // message, as it can never become active.
    ASSERT_NE(SceneManager::UnloadSceneAsync(game), nullptr);
    engine.Step(kDt);
    EXPECT_FALSE(SceneManager::SetActiveScene(game));
    EXPECT_FALSE(SceneManager::SetActiveScene(engine.persistentScene()));
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{
                                    "SceneManager: cannot make scene 'game' active: it is not loaded",
                                    "SceneManager: cannot make scene 'DontDestroyOnLoad' active: it is not loaded"}));
}

TEST_F(SceneManagerTest, UnknownScenesLogAnErrorAndLoadNothing) {
    LoadNow("Menu");
    Scene* menu = SceneManager::GetActiveScene();
    capture.Clear();
    // Each case pairs a request with the one error it must log. LoadScene returns nothing, so its
    // cases return false themselves and are judged by the log alone.
    struct Case {
        std::function<bool()> request;  // true when it handed back something
        std::string error;
    };
    const Case cases[] = {
        {[] {
             SceneManager::LoadScene("Nowhere");
             return false;
         },
         "SceneManager: no scene named 'Nowhere' is registered"},
        {[] {
             SceneManager::LoadScene(7);
             return false;
         },
         "SceneManager: no scene with build index 7 is registered"},
        {[] { return SceneManager::LoadSceneAsync("gam", LoadSceneMode::Additive) != nullptr; },
         "SceneManager: no scene named 'gam' is registered"},
        {[] { return SceneManager::LoadSceneAsync(-1) != nullptr; },
         "SceneManager: no scene with build index -1 is registered"},
        {[] { return SceneManager::UnloadSceneAsync("game") != nullptr; },
         "SceneManager: cannot unload scene 'game': it is not loaded"},
        {[] { return SceneManager::UnloadSceneAsync("Menu") != nullptr; },
         "SceneManager: cannot unload scene 'Menu': it is the last loaded scene"},
        {[] { return SceneManager::GetSceneAt(3) != nullptr; },
         "SceneManager: scene index 3 is out of range (1 loaded)"},
    };
    for (const Case& c : cases) {
        // Cleared for every case so that the comparison proves exactly one error per request, with
        // nothing carried over from the case before.
        capture.Clear();
        EXPECT_FALSE(c.request()) << c.error;
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.error});
    }
    // An async load needs four frames to activate, so five would expose any refused request that
    // had been queued all the same.
    engine.StepFrames(5, kDt);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(CountAlive<Probe>(), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, RegistryRejectsBadEntriesAndReplacesAnIndex) {
    SceneManager::Register(-1, "Bad", [] {});
    // Refused because one name may not belong to two indices. Together with the negative index
    // above this gives two errors, and the count of registered scenes stays at 3.
    SceneManager::Register(5, "Menu", [] {});  // the name belongs to index 1
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    SceneManager::Register(1, "Lobby", [] { ProbedObject("LobbyRoot"); });
    LoadNow("Lobby");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(TakeTrace(), (Lines{"LobbyRoot:Awake", "LobbyRoot:OnEnable"}));
}

namespace {
// Marks what a scene-wide search should find.
class Marker : public Kestrane {
public:
    std::string label;
};

GameObject* MarkedObject(const std::string& name, const std::string& label, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Marker>()->label = label;
    return go;
}

// Turns the search result into a string so that finding nothing compares as "none" and a failed
// expectation shows which marker was found instead.
std::string FoundLabel(bool includeInactive = false) {
    Marker* found = Engine::Current().FindObjectOfType<Marker>(includeInactive);
    return found ? found->label : std::string("none");
}

// Starts the background load of the stage itself and waits on it, like the menu's loader routine.
class StageWaiter : public Kestrane {
public:
    AsyncOperation* op = nullptr;
    // Stays at -1 until the routine gets past its wait, which lets the test tell "not resumed yet"
    // from any real frame number.
    int resumedFrame = -1;
    bool doneAtResume = false;
    bool stageLoadedAtResume = false;

    // Everything before the wait runs inside StartRoutine, so op is set before the first step. The
    // fields after it are recorded at the moment of resuming, because later reads from the test
    // could not show what the routine itself saw.
    Routine LoadStage(bool allowActivation) {
        op = SceneManager::LoadSceneAsync("game", LoadSceneMode::Additive);
        op->SetAllowSceneActivation(allowActivation);
        co_await *op;
        resumedFrame = Time::frameCount();
        doneAtResume = op->isDone();
        stageLoadedAtResume = SceneManager::GetSceneByName("game") != nullptr;
    }
};
}  // namespace

TEST_F(SceneManagerTest, FirstActiveComponentIsFoundInTheLoadedScenesThenAmongTheSurvivors) {
    SceneManager::Register(1, "Menu", [] { MarkedObject("Hidden", "menu hidden")->SetActive(false); });
    SceneManager::Register(2, "game", [] {
        GameObject* stage = GameObject::Create("Stage");
        MarkedObject("Inactive", "game inactive", stage->transform())->SetActive(false);
        MarkedObject("Spawn", "game spawn", stage->transform());
    });
    LoadNow("Menu");
    EXPECT_EQ(FoundLabel(), "none");
    EXPECT_EQ(FoundLabel(true), "menu hidden");

    LoadNow("game", LoadSceneMode::Additive);
    EXPECT_EQ(FoundLabel(), "game spawn");  // an inactive child before it is skipped

    // Created in the active scene, Menu, and only then moved to the persistent one. It must not
    // win over the game scene's marker while that scene is loaded.
    GameObject* kept = MarkedObject("Kept", "kept");
    Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(FoundLabel(), "game spawn");  // the loaded scenes come first

    ASSERT_NE(SceneManager::UnloadSceneAsync("game"), nullptr);
    engine.Step(kDt);
    EXPECT_EQ(FoundLabel(), "kept");
    // With inactive objects included, the hidden menu marker comes before the active survivor:
    // scene order decides, not the active state.
    EXPECT_EQ(FoundLabel(true), "menu hidden");
    kept->SetActive(false);
    EXPECT_EQ(FoundLabel(), "none");
    EXPECT_EQ(Engine::Current().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SceneManagerTest, ARoutineWaitingOnAnAsyncLoadResumesOnTheFrameAfterItCompletes) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "activation held" : "activation allowed");
        // A single load, so the second pass starts by discarding the stage and the waiter left
        // over from the first.
        LoadNow("Menu");
        auto* waiter = GameObject::Create("Waiter")->AddComponent<StageWaiter>();
        waiter->StartRoutine(waiter->LoadStage(!held));
        ASSERT_NE(waiter->op, nullptr);
        if (held) {
            engine.StepFrames(10, kDt);
            EXPECT_FLOAT_EQ(waiter->op->progress(), 0.9f);
            EXPECT_EQ(waiter->resumedFrame, -1);
            waiter->op->SetAllowSceneActivation(true);
        }
        while (!waiter->op->isDone()) {
            EXPECT_EQ(waiter->resumedFrame, -1);
            engine.Step(kDt);
        }
        // The step that completes the load has ended, so this is its frame number. The routine was
        // polled earlier in that frame, found the load unfinished, and can resume only in the next
        // frame, doneFrame + 1.
        const int doneFrame = Time::frameCount();
        EXPECT_EQ(waiter->resumedFrame, -1);  // routines resume before the frame end that completed the load
        engine.Step(kDt);
        EXPECT_EQ(waiter->resumedFrame, doneFrame + 1);
        EXPECT_TRUE(waiter->doneAtResume);
        EXPECT_TRUE(waiter->stageLoadedAtResume);
    }
    EXPECT_TRUE(capture.Errors().empty());
}
