#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/EngineSystem.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"

namespace engine {

class Component;
class GameObject;
class Kestrane;
class Object;
class Scene;

// The engine: owns every object, the scenes, the systems and the frame loop. One engine is current at a
// time (tests make a fresh one each); static facades such as Time reach it through Current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `unscaledDeltaTime` seconds, in the order of the design.
    void Step(float unscaledDeltaTime);
    void StepFrames(int frames, float unscaledDeltaTime);
    // The app's loop: frames on the wall clock until a quit is requested or `maxFrames` (if > 0) ran.
    void RunRealTime(int maxFrames = 0);
    void RequestQuit() { m_QuitRequested = true; }
    // Also true once the game asked the application to quit.
    bool quitRequested() const;
    // OnApplicationQuit to every enabled scripted component on an active object.
    void DispatchApplicationQuit();
    void ForEachKestrane(const std::function<void(Kestrane*)>& visit);

    TimeState& time() { return m_Time; }

    template <class S>
    S& System() {
        if (auto* s = FindSystem<S>()) return *s;
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        AddSystem(TypeKey<S>(), std::move(owned));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& entry : m_Systems)
            if (entry.key == TypeKey<S>()) return static_cast<S*>(entry.system.get());
        for (const auto& entry : m_PendingSystems)
            if (entry.key == TypeKey<S>()) return static_cast<S*>(entry.system.get());
        return nullptr;
    }

    // Scenes. The default scene is created with the engine, activated, and active.
    Scene* CreateScene(std::string name, int buildIndex);
    // Wakes the scene's objects (those active in the hierarchy).
    void ActivateScene(Scene* scene);
    // Destroys the scene's objects at once and forgets the scene.
    void UnloadScene(Scene* scene);
    Scene* activeScene() const { return m_ActiveScene; }
    void SetActiveScene(Scene* scene);
    const std::vector<Scene*>& scenes() const { return m_SceneList; }
    Scene* persistentScene() const { return m_Persistent; }
    // Objects created while a scene is being built go into it instead of the active scene.
    void PushBuildScene(Scene* scene) { m_BuildScenes.push_back(scene); }
    void PopBuildScene() { m_BuildScenes.pop_back(); }
    Scene* creationScene() const;
    // A scene that is never listed nor activated: templates are built in it so that nothing wakes early.
    Scene* CreateStagingScene(std::string name);
    // Moves a root object and its tree into `scene` (waking it there if that scene is activated).
    void MoveRootToScene(GameObject* root, Scene* scene);

    // First active component of type T across the loaded scenes, then the surviving ones. Defined in
    // engine/world/EngineFind.h, which needs the full object types.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void ForEachRoot(const std::function<void(GameObject*)>& visit) const;

    int objectCount() const { return static_cast<int>(m_Objects.size()); }
    // True while the engine tears its objects down: callbacks then should not start new work.
    bool shuttingDown() const { return m_ShuttingDown; }

    // Used by Object and GameObject.
    void ScheduleDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void KeepAcrossLoads(Object* object);
    uint64_t NextSequence() { return ++m_Sequence; }

private:
    friend class GameObject;
    friend class Behaviour;

    struct SystemEntry {
        const void* key;
        std::unique_ptr<EngineSystem> system;
    };
    struct HookList {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        bool dirty = false;
    };
    struct DelayedDestroy {
        Object* object;
        uint64_t idIndexGen;
        double time;  // due, on the game clock
    };

    template <class S>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    void AddSystem(const void* key, std::unique_ptr<EngineSystem> system);
    // Execution order, then creation order.
    static bool RunsBefore(const Component* a, const Component* b);
    void MergeSystems();
    template <class F>
    void ForAllSystems(F&& visit) {
        for (size_t i = 0; i < m_Systems.size(); ++i) visit(*m_Systems[i].system);
        for (size_t i = 0; i < m_PendingSystems.size(); ++i) visit(*m_PendingSystems[i].system);
    }

    // Component bookkeeping.
    void Register(GameObject* object);
    void OnComponentEnabled(Component* component);
    void OnComponentDisabled(Component* component);
    void NotifyDeactivated(Component* component);
    void ListAdd(int list, Component* component);
    void ListRemove(int list, Component* component);
    void ListFlush(int list);
    void DestroyComponentNow(Component* component);
    void DestroyObjectNow(GameObject* object);
    void DisableSubtree(GameObject* object);
    void MarkDying(GameObject* object, std::vector<Ref<GameObject>>& wasActive);
    void DestroySubtree(GameObject* object);
    void ProcessDestroys();
    void FreeGraveyard();

    void RunFixedSteps();
    void RunStarts();
    void RunList(int list);

    TimeState m_Time;
    std::vector<SystemEntry> m_Systems;
    std::vector<SystemEntry> m_PendingSystems;  // created during a frame, dispatched from the next
    bool m_InStep = false;
    std::vector<std::unique_ptr<Scene>> m_SceneStore;
    std::vector<Scene*> m_SceneList;  // loaded scenes in load order (not the persistent one)
    Scene* m_ActiveScene = nullptr;
    Scene* m_Persistent = nullptr;
    std::vector<Scene*> m_BuildScenes;
    int m_NextSceneHandle = 1;

    std::vector<GameObject*> m_Objects;
    HookList m_Lists[3];  // Update, FixedUpdate, LateUpdate
    std::vector<Component*> m_StartQueue;
    std::vector<Component*> m_StartScratch;
    // By handle: an object queued here may still be destroyed at once before the pass (a scene unload).
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<Ref<Object>> m_DestroyScratch;
    std::vector<DelayedDestroy> m_DelayedDestroys;
    std::vector<Object*> m_Graveyard;
    // Snapshots for activation walks, reused so toggling pooled objects allocates nothing.
    std::vector<Ref<GameObject>> m_ChildScratch;
    std::vector<Ref<Component>> m_ComponentScratch;
    uint64_t m_Sequence = 0;
    bool m_QuitRequested = false;
    int m_PauseListener = 0;
    bool m_ShuttingDown = false;
};

}  // namespace engine
