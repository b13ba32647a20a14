/*
 * Checks how templates turn registered builder functions into live objects. A builder's objects
 * are created asleep in a staging scene; the finished root is then given its parent or pose,
 * placed in its target scene and woken as a whole tree. The tests watch this through probes, whose
 * shared trace shows when each object wakes, and through flags that the builders record about
 * their own objects. Nested calls, scene builders, inactive parents and failing builders each
 * change when the waking happens or whether anything remains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"
#include "tests/engine/scene/Probe.h"

using namespace engine;
using namespace scenetest;

namespace {
constexpr float kDt = 0.02f;

// Instantiates a template from its Awake, under itself or at the top of the scene.
class Spawner : public Kestrane {
public:
    // Set by the builder after AddComponent, yet still in time for Awake, because an object under
    // construction does not wake until its builder has returned.
    bool underSelf = true;
    Ref<GameObject> spawned;
    void Awake() override { spawned = Instantiate("Barrel", underSelf ? transform() : nullptr); }
};

// Carries no data. Enemy has one on its root and Barrel has none, which gives the typed
// Instantiate both a hit and a miss.
class Marker : public Component {};

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A quaternion and its negation describe the same rotation, so the absolute value of the dot
// product is compared with 1 and not the components one by one.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const std::string& what) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-4f) << what;
}

struct TemplatesTest : ::testing::Test {
    Engine engine;
    LogCapture capture;
    std::vector<bool> awakeDuringBuild;  // what the builders saw of their own objects

    void SetUp() override {
        Templates::ClearRegistry();
        SceneManager::ClearRegistry();
        Trace().clear();
        // The builder captures the fixture, so the registry must be cleared before the fixture
        // goes away; TearDown does that.
        Templates::Register("Enemy", [this] {
            GameObject* root = ProbedObject("Enemy");
            root->transform()->SetLocalPosition({1, 2, 3});
            root->AddComponent<Marker>();
            GameObject* gun = ProbedObject("Gun", root->transform());
            awakeDuringBuild.push_back(gun->GetComponent<Probe>()->awoken());
            return root;
        });
        Templates::Register("Barrel", [] { return ProbedObject("Barrel"); });
    }
    void TearDown() override {
        Templates::ClearRegistry();
        SceneManager::ClearRegistry();
    }
};
}  // namespace

TEST_F(TemplatesTest, InstantiateBuildsWithoutWakingThenWakesTheTreeOnce) {
    Scene* active = engine.activeScene();
    GameObject* enemy = Instantiate(Templates::Find("Enemy"));
    ASSERT_NE(enemy, nullptr);
    // One entry means the builder ran exactly once, and false means that its child had not woken
    // even though it was already attached to its parent.
    EXPECT_EQ(awakeDuringBuild, std::vector<bool>{false});
    // A parent finishes both Awake and OnEnable before its child begins.
    EXPECT_EQ(TakeTrace(), (Lines{"Enemy:Awake", "Enemy:OnEnable", "Gun:Awake", "Gun:OnEnable"}));
    EXPECT_EQ(enemy->scene(), active);
    EXPECT_EQ(active->GetRootGameObjects(), std::vector<GameObject*>{enemy});
    EXPECT_EQ(engine.scenes().size(), 1u);  // the staging scene is never listed
    ExpectNear(enemy->transform()->position(), {1, 2, 3}, "template pose kept");

    // Three frames, to show that Start runs once per probe and is not repeated in later frames.
    engine.StepFrames(3, kDt);
    EXPECT_EQ(TakeTrace(), (Lines{"Enemy:Start", "Gun:Start"}));
    EXPECT_EQ(enemy->GetComponent<Probe>()->awakeCount, 1);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(TemplatesTest, ParentPositionAndRotationArePlacedBeforeWaking) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The scale of 2 makes a mix-up of local and world values visible: the template's local (1, 2,
    // 3) becomes (2, 4, 6) before the parent's rotation and offset are added.
    parent->transform()->SetLocalScale({2, 2, 2});
    const Vector3 spot{4, 5, 6};
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    TemplateHandle handle = Templates::Find("Enemy");

    struct Case {
        const char* name;
        GameObject* object;
        Vector3 position;
        Quaternion rotation;
        Transform* parent;
    };
    // All four objects are created while this array is filled, before the loop checks any of them.
    // With a parent alone the template's pose counts as local; an explicit pose is in world space
    // even under a parent. Local scale stays at 1 in each case.
    const Case cases[] = {
        {"no parent, template pose", Instantiate(handle), {1, 2, 3}, Quaternion::identity, nullptr},
        {"parent, local pose kept", Instantiate(handle, parent->transform()),
         parent->transform()->TransformPoint({1, 2, 3}), parent->transform()->rotation(), parent->transform()},
        {"world pose", Instantiate(handle, spot, turn), spot, turn, nullptr},
        {"world pose under a parent", Instantiate(handle, spot, turn, parent->transform()), spot, turn,
         parent->transform()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr) << c.name;
        Transform* t = c.object->transform();
        EXPECT_EQ(t->parent(), c.parent) << c.name;
        ExpectNear(t->position(), c.position, c.name);
        ExpectSameRotation(t->rotation(), c.rotation, c.name);
        ExpectNear(t->localScale(), {1, 1, 1}, c.name);
        EXPECT_EQ(c.object->scene(), parent->scene()) << c.name;
        EXPECT_TRUE(c.object->GetComponentInChildren<Probe>()->awoken()) << c.name;
    }
    // Four trees, each with two probes that record two hooks, give 16 lines.
    EXPECT_EQ(TakeTrace().size(), 4u * 4u);  // each tree woke once
}

TEST_F(TemplatesTest, UnderAnInactiveParentTheTreeWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("Hidden");
    parent->SetActive(false);
    GameObject* enemy = Instantiate("Enemy", parent->transform());
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(TakeTrace().empty());
    // The tree was built and attached while its parent was inactive, so its first hooks were
    // postponed and now run in the usual parent-first order.
    parent->SetActive(true);
    EXPECT_EQ(TakeTrace(), (Lines{"Enemy:Awake", "Enemy:OnEnable", "Gun:Awake", "Gun:OnEnable"}));
}

TEST_F(TemplatesTest, UnknownPathsAndMissingComponentsLogAnErrorAndGiveNothing) {
    // Taken before any request. No frame is stepped in this test, so a failed call has to remove
    // what its builder made before it returns for the final count to match.
    const int objects = engine.objectCount();
    Templates::Register("Empty", [] { return nullptr; });
    // Returns a real object that is a child, so a null check alone would not catch it. The parent
    // that was built along with it must disappear too.
    Templates::Register("Stray", [] {
        GameObject* root = GameObject::Create("root");
        GameObject::Create("child", root->transform());
        return root->transform()->GetChild(0)->gameObject();  // not a root
    });
    struct Case {
        std::function<bool()> request;  // true when it handed back something
        std::string error;
    };
    const Case cases[] = {
        {[] { return Instantiate("Bullets/Nope") != nullptr; },
         "Templates: no template is registered at 'Bullets/Nope'"},
        {[] { return !Templates::Find("Nope").empty(); }, "Templates: no template is registered at 'Nope'"},
        {[] { return Instantiate(TemplateHandle{}, Vector3::zero, Quaternion::identity) != nullptr; },
         "Templates: cannot instantiate an empty template handle"},
        {[] { return Instantiate("Empty") != nullptr; }, "Templates: the builder of 'Empty' returned no root object"},
        {[] { return Instantiate("Stray") != nullptr; }, "Templates: the builder of 'Stray' returned no root object"},
        {[] { return Instantiate<Marker>("Barrel") != nullptr; },
         "Templates: the root of 'Barrel' has no component of the requested type"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        EXPECT_FALSE(c.request()) << c.error;
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.error});
    }
    EXPECT_EQ(engine.objectCount(), objects);  // nothing half-built is left behind
    EXPECT_EQ(engine.activeScene()->rootCount(), 0);
}

TEST_F(TemplatesTest, TypedInstantiateReturnsTheRootComponent) {
    // The pose passed in replaces the (1, 2, 3) that the builder set on the root.
    Marker* marker = Instantiate<Marker>(Templates::Find("Enemy"), Vector3{0, 1, 0}, Quaternion::identity);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->name(), "Enemy");
    ExpectNear(marker->transform()->position(), {0, 1, 0}, "typed");
}

TEST_F(TemplatesTest, NestedInstantiationInsideABuilderWakesWithTheOuterTree) {
    std::vector<bool> innerAwake;
    Templates::Register("Turret", [&] {
        GameObject* root = ProbedObject("Turret");
        GameObject* barrel = Instantiate("Barrel", root->transform());
        // Having no parent does not make it wake early: while the outer builder runs, this object
        // stays staged as well and reaches the active scene as a second root.
        GameObject* loose = Instantiate("Barrel", Vector3{0, 0, 9}, Quaternion::identity);  // no parent
        innerAwake = {barrel->GetComponent<Probe>()->awoken(), loose->GetComponent<Probe>()->awoken()};
        // Changes the object's name but not its probe's label, so the trace below lists "Barrel"
        // twice: first the child, woken with the turret's tree, then this one.
        loose->SetName("Loose");
        return root;
    });
    GameObject* turret = Instantiate("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(innerAwake, (std::vector<bool>{false, false}));
    EXPECT_EQ(TakeTrace(), (Lines{"Turret:Awake", "Turret:OnEnable", "Barrel:Awake", "Barrel:OnEnable", "Barrel:Awake",
                                  "Barrel:OnEnable"}));
    EXPECT_EQ(turret->transform()->childCount(), 1);
    const auto& roots = engine.activeScene()->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], turret);
    EXPECT_EQ(roots[1]->name(), "Loose");
    ExpectNear(roots[1]->transform()->position(), {0, 0, 9}, "loose barrel");
}

TEST_F(TemplatesTest, NestedInstantiationInsideAwakeWakesAtOnce) {
    for (bool underSelf : {true, false}) {
        // Registering the same path again replaces the builder from the previous pass. The flag is
        // captured by value, so each builder keeps the setting of its own pass.
        Templates::Register("Spawner", [underSelf] {
            GameObject* root = GameObject::Create("Spawner");
            root->AddComponent<Spawner>()->underSelf = underSelf;
            return root;
        });
        Spawner* spawner = Instantiate<Spawner>("Spawner");
        ASSERT_NE(spawner, nullptr);
        ASSERT_TRUE(spawner->spawned);
        // By the time Awake runs the outer build is over, so the inner call wakes its object
        // before returning. The spawner has no probe, which leaves only the barrel's hooks in the
        // trace.
        EXPECT_EQ(TakeTrace(), (Lines{"Barrel:Awake", "Barrel:OnEnable"}));
        Transform* expectedParent = underSelf ? spawner->transform() : nullptr;
        EXPECT_EQ(spawner->spawned->transform()->parent(), expectedParent);
        EXPECT_EQ(spawner->spawned->scene(), engine.activeScene());
    }
}

TEST_F(TemplatesTest, InsideASceneBuilderTheTreeWaitsForTheSceneToActivate) {
    // Adds a second entry to the list: Enemy's builder records the gun first, then this one
    // records the enemy after Instantiate has returned. Both are false because the scene's objects
    // wake together once it activates.
    SceneManager::Register(3, "Arena", [this] {
        GameObject* enemy = Instantiate("Enemy");
        awakeDuringBuild.push_back(enemy->GetComponent<Probe>()->awoken());
    });
    SceneManager::LoadScene("Arena");
    engine.Step(kDt);
    Scene* arena = engine.activeScene();
    ASSERT_EQ(arena->name(), "Arena");
    EXPECT_EQ(awakeDuringBuild, (std::vector<bool>{false, false}));  // the gun while staged, the enemy in the scene
    ASSERT_EQ(arena->rootCount(), 1);
    EXPECT_EQ(arena->GetRootGameObjects()[0]->name(), "Enemy");
    EXPECT_EQ(TakeTrace(), (Lines{"Enemy:Awake", "Enemy:OnEnable", "Gun:Awake", "Gun:OnEnable"}));
}

TEST_F(TemplatesTest, AThrowingBuilderLeavesNothingStaged) {
    // The return type is spelled out because the body returns nothing, and the lambda would
    // otherwise be deduced as returning void.
    Templates::Register("Broken", []() -> GameObject* {
        GameObject::Create("half");
        throw std::runtime_error("broken builder");
    });
    EXPECT_THROW(Instantiate("Broken"), std::runtime_error);
    // Shows that staging ended despite the exception: a new object goes to the active scene again.
    // It is the only root there, so "half" was not left in the scene.
    EXPECT_EQ(GameObject::Create("after")->scene(), engine.activeScene());
    EXPECT_EQ(engine.activeScene()->rootCount(), 1);
    // A later template must still build and wake normally after the failure.
    GameObject* barrel = Instantiate("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_TRUE(barrel->activeInHierarchy());
}
