#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

using namespace engine;

namespace {
// Makes objects in its Update while `spawn` is set.
class Spawner : public Kestrane {
public:
    int spawn = 0;
    std::vector<Ref<GameObject>> made;
    void Update() override {
        for (; spawn > 0; --spawn) made.emplace_back(GameObject::Create("fresh"));
    }
};

// Destroys its child when it is disabled (a scene unload disables it first).
class ChildKiller : public Kestrane {
public:
    void OnDisable() override {
        if (transform()->childCount() > 0) Object::Destroy(transform()->GetChild(0)->gameObject());
    }
};

TEST(DeferredDestroy, ADestroyAskedDuringASceneUnloadNeverReachesTheFreedObject) {
    Engine engine;
    SceneManager::ClearRegistry();
    SceneManager::Register(1, "first", [] {
        GameObject* parent = GameObject::Create("parent");
        parent->AddComponent<ChildKiller>();
        GameObject::Create("child", parent->transform());
    });
    SceneManager::Register(2, "second", [] {});
    GameObject* keeper = GameObject::Create("keeper");
    auto* spawner = keeper->AddComponent<Spawner>();
    Object::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene(1);
    engine.Step(0.02f);
    // The unload runs after the frame's destroy pass: the child's Destroy is still queued when the unload
    // destroys the child with its parent at once.
    SceneManager::LoadScene(2);
    engine.Step(0.02f);
    // The next frame frees the child's memory first; objects made then may take it over, and the queued
    // destroy must not mistake one of them for the child.
    spawner->spawn = 8;
    engine.Step(0.02f);
    ASSERT_EQ(spawner->made.size(), 8u);
    for (auto& fresh : spawner->made) EXPECT_TRUE(fresh) << "an object made after the unload was destroyed";
    SceneManager::ClearRegistry();
}

TEST(DeferredDestroy, ADestroyAskedBetweenFramesThenDoneAtOnceIsForgotten) {
    Engine engine;
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* keeper = GameObject::Create("keeper");
    auto* spawner = keeper->AddComponent<Spawner>();
    engine.Step(0.02f);
    Object::Destroy(doomed);
    Object::DestroyImmediate(doomed);
    spawner->spawn = 8;
    engine.Step(0.02f);
    ASSERT_EQ(spawner->made.size(), 8u);
    for (auto& fresh : spawner->made) EXPECT_TRUE(fresh) << "an object made after the destroy was destroyed";
}

}  // namespace
