/*
 * Compares three ways for a component to be reachable through its class. An AutoSingleton is found
 * or created on demand, an EssentialSingleton exists only once a placed copy has woken, and a
 * ListedKestrane keeps a list of its enabled instances. The small classes below set the options
 * through static members or overrides, and the tests create, destroy and reload objects and scenes
 * around them. Two global counters record which copies ran their own wake code and which were
 * released.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/core/singletons/EssentialSingleton.h"
#include "game/core/singletons/ListedKestrane.h"

using namespace engine;
using namespace drennvale;

namespace {
class PlainService : public AutoSingleton<PlainService> {};

class KeptService : public AutoSingleton<KeptService> {
public:
    // The base class reads these constants at compile time; the first moves the object to the
    // persistent scene, the second sets its hide flags.
    static constexpr bool dontDestroy = true;
    static constexpr bool hideAndDontSave = true;
};

class TemplatedService : public AutoSingleton<TemplatedService> {
public:
    // Must match the name under which the test registers its template, or Instance() won't build
    // from it.
    static constexpr std::string_view pathToResources = "Tests_TemplatedService";
    int fromTemplate = 0;
};

int g_DestroyBehaviours = 0;
int g_OwnWakes = 0;

class StartupService : public EssentialSingleton<StartupService> {
public:
    void Awake() override {
        // WakeSingleton returns false in a duplicate. Returning at once keeps the class's own
        // setup from running a second time, so any further wake code belongs below this line.
        if (!WakeSingleton()) return;
        ++g_OwnWakes;
    }

protected:
    void DestroyBehaviour() override { ++g_DestroyBehaviours; }
};

class Listed : public ListedKestrane<Listed> {};

// Objects made by build belong to the new scene because they are created between the push and the
// pop. The scene is activated only once it is complete, and becomes the active scene last.
Scene* BuildScene(Engine& engine, const char* name, int index, const std::function<void()>& build) {
    Scene* scene = engine.CreateScene(name, index);
    engine.PushBuildScene(scene);
    build();
    engine.PopBuildScene();
    engine.ActivateScene(scene);
    engine.SetActiveScene(scene);
    return scene;
}

struct SingletonTest : ::testing::Test {
    void SetUp() override {
        // The counters are globals shared by the tests, so each test has to start them from zero.
        g_DestroyBehaviours = 0;
        g_OwnWakes = 0;
    }
    Engine engine;
};
}  // namespace

TEST_F(SingletonTest, SameInstanceUntilDestroyedThenANewOneNamedAfterTheClass) {
    PlainService* first = PlainService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlainService::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "PlainService");
    // Only the Ref can be asked whether the object is gone; the plain pointer first is left
    // dangling by the destruction below and is not used again.
    Ref<PlainService> old = first;
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(old);
    PlainService* second = PlainService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsAlive(second));
    EXPECT_EQ(engine.FindObjectsOfType<PlainService>().size(), 1u);
}

TEST_F(SingletonTest, AFoundInstanceIsUsedAndStillGetsTheKeepMark) {
    GameObject* placed = GameObject::Create("Placed");
    KeptService* service = placed->AddComponent<KeptService>();
    // The component was placed by hand and nothing was created, yet by the time Instance() returns
    // it carries the same marks a created one would have.
    EXPECT_EQ(KeptService::Instance(), service);
    EXPECT_EQ(placed->scene(), engine.persistentScene());
    EXPECT_EQ(placed->hideFlags(), HideFlags::HideAndDontSave);
    // Survives the loss of its scene.
    engine.UnloadScene(engine.activeScene());
    EXPECT_EQ(KeptService::Instance(), service);
}

TEST_F(SingletonTest, TemplatePathCreatesFromTheTemplate) {
    Templates::Register("Tests_TemplatedService", [] {
        GameObject* go = GameObject::Create("FromTemplate");
        go->AddComponent<TemplatedService>()->fromTemplate = 7;
        return go;
    });
    TemplatedService* service = TemplatedService::Instance();
    ASSERT_NE(service, nullptr);
    // The field defaults to 0, so a 7 proves that the template built this object.
    EXPECT_EQ(service->fromTemplate, 7);
    EXPECT_EQ(service->gameObject()->name(), "FromTemplate");
}

TEST_F(SingletonTest, EssentialDuplicatesFromAReloadedStartupSceneDestroyThemselves) {
    auto buildStartup = [] { GameObject::Create("_Services")->AddComponent<StartupService>(); };
    BuildScene(engine, "startup", 0, buildStartup);
    StartupService* registered = StartupService::Instance();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->gameObject()->scene(), engine.persistentScene());

    // The first copy has already moved to the persistent scene, so unloading leaves it alive.
    // Building the scene again then wakes a second copy beside it.
    engine.UnloadScene(engine.activeScene());
    BuildScene(engine, "startup", 0, buildStartup);
    EXPECT_EQ(StartupService::Instance(), registered);
    // The argument true includes inactive objects, so a duplicate that was merely switched off
    // would still be counted.
    EXPECT_EQ(engine.FindObjectsOfType<StartupService>(true).size(), 1u);
    EXPECT_EQ(g_OwnWakes, 1);           // the duplicate ran none of its own wake code
    EXPECT_EQ(g_DestroyBehaviours, 1);  // but released itself
}

TEST_F(SingletonTest, EssentialInstanceIsNoneBeforeAnyCopyWokeAndAfterItsDestruction) {
    // Unlike an AutoSingleton, asking for an essential one doesn't create it.
    EXPECT_EQ(StartupService::Instance(), nullptr);
    GameObject* go = GameObject::Create("s");
    go->AddComponent<StartupService>();
    EXPECT_NE(StartupService::Instance(), nullptr);
    Object::DestroyImmediate(go);
    EXPECT_EQ(StartupService::Instance(), nullptr);
    // Destroying the registered copy also runs DestroyBehaviour, so the hook isn't reserved for
    // duplicates. It also clears the registration, which lets a later copy take over.
    EXPECT_EQ(g_DestroyBehaviours, 1);
    GameObject::Create("again")->AddComponent<StartupService>();  // a later copy registers itself
    EXPECT_NE(StartupService::Instance(), nullptr);
}

TEST_F(SingletonTest, ListedInstancesHoldEnabledComponentsOnce) {
    GameObject* go = GameObject::Create("l");
    Listed* a = go->AddComponent<Listed>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->OnEnable();  // a second enable notification lists it once
    EXPECT_EQ(Listed::instances(), std::vector<Listed*>{a});
    a->SetEnabled(false);
    EXPECT_TRUE(Listed::instances().empty());

    std::vector<Listed*> many;
    for (int i = 0; i < 17; ++i) many.push_back(GameObject::Create("m")->AddComponent<Listed>());
    EXPECT_EQ(Listed::instances(), many);
    Object::DestroyImmediate(many[3]->gameObject());
    // Destroying an object and deactivating one both take the component off the list: 17 goes to
    // 16 and then 15.
    EXPECT_EQ(Listed::instances().size(), 16u);
    many[0]->gameObject()->SetActive(false);
    EXPECT_EQ(Listed::instances().size(), 15u);
}

TEST_F(SingletonTest, AServiceWithoutTheKeepMarkGoesWithItsSceneAndTheNextCallMakesANewOne) {
    BuildScene(engine, "first", 3, [] {});
    PlainService* first = PlainService::Instance();
    Ref<PlainService> old = first;
    // Without the keep mark the service is created in whatever scene is active at the time, so it
    // dies with that scene.
    EXPECT_EQ(first->gameObject()->scene(), engine.activeScene());
    EXPECT_EQ(first->gameObject()->hideFlags(), HideFlags::None);

    engine.UnloadScene(engine.activeScene());
    EXPECT_FALSE(old);
    Scene* second = BuildScene(engine, "second", 4, [] {});
    PlainService* next = PlainService::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->scene(), second);
    EXPECT_EQ(next->gameObject()->name(), "PlainService");
}

TEST_F(SingletonTest, ListedInstancesKeepTheOrderInWhichTheyWereLastEnabled) {
    Listed* a = GameObject::Create("a")->AddComponent<Listed>();
    Listed* b = GameObject::Create("b")->AddComponent<Listed>();
    Listed* c = GameObject::Create("c")->AddComponent<Listed>();
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Enabling appends at the end, so a, b, c becomes b, c, a once a has been switched off and on.
    // Toggling the whole object of b has the same effect and gives c, a, b.
    EXPECT_EQ(Listed::instances(), (std::vector<Listed*>{b, c, a}));
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(Listed::instances(), (std::vector<Listed*>{c, a, b}));
    // A disabled one that is destroyed was already gone: nothing else moves.
    c->SetEnabled(false);
    Object::DestroyImmediate(c->gameObject());
    EXPECT_EQ(Listed::instances(), (std::vector<Listed*>{a, b}));
}

TEST_F(SingletonTest, EssentialSurvivesARealSecondLoadOfTheStartupScene) {
    SceneManager::ClearRegistry();
    SceneManager::Register(0, "startup", [] { GameObject::Create("_Services")->AddComponent<StartupService>(); });
    SceneManager::LoadScene("startup");
    engine.Step(0.02f);
    StartupService* registered = StartupService::Instance();
    ASSERT_NE(registered, nullptr);

    // The second load replaces the scene through the scene manager instead of the helper above.
    // The registered copy must survive, and the new one must remove itself within the same step.
    SceneManager::LoadScene("startup");
    engine.Step(0.02f);
    EXPECT_EQ(StartupService::Instance(), registered);
    EXPECT_TRUE(IsAlive(registered));
    EXPECT_EQ(engine.FindObjectsOfType<StartupService>(true).size(), 1u);
    EXPECT_EQ(g_OwnWakes, 1);
    EXPECT_EQ(g_DestroyBehaviours, 1);
    // The registry is static, so the scene registered here is removed before other tests run.
    SceneManager::ClearRegistry();
}
