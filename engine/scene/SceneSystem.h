#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/EngineSystem.h"

namespace engine {

// A registered scene: what a load builds.
struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    SceneManager::Builder builder;
};

// The engine's side of SceneManager: queued loads and unloads, performed in the frame-end phase; and the
// staging scenes templates are built in.
class SceneSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Scenes; }
    void OnFrameEnd() override;

    void QueueLoad(SceneEntry entry, LoadSceneMode mode);
    AsyncOperation* QueueLoadAsync(SceneEntry entry, LoadSceneMode mode);
    AsyncOperation* QueueUnload(Scene* scene);
    bool SetActive(Scene* scene);

    // One numbering across the three lists: an id removes only the listener it was given for.
    int AddLoaded(SceneManager::LoadedListener fn) { return m_Loaded.AddListener(++m_NextListener, std::move(fn)); }
    void RemoveLoaded(int id) { m_Loaded.RemoveListener(id); }
    int AddUnloaded(SceneManager::UnloadedListener fn) {
        return m_Unloaded.AddListener(++m_NextListener, std::move(fn));
    }
    void RemoveUnloaded(int id) { m_Unloaded.RemoveListener(id); }
    int AddActiveChanged(SceneManager::ActiveChangedListener fn) {
        return m_ActiveChanged.AddListener(++m_NextListener, std::move(fn));
    }
    void RemoveActiveChanged(int id) { m_ActiveChanged.RemoveListener(id); }

    // One staging scene per nesting depth (a builder or a waking object may instantiate in turn), reused so
    // that instantiating creates no scene. Kept here, in a system that already runs while scenes load.
    Scene* AcquireStagingScene();
    void ReleaseStagingScene() { --m_StagingDepth; }

private:
    enum class Kind { Load, LoadAsync, Unload };
    struct Pending {
        Kind kind;
        SceneEntry entry;
        LoadSceneMode mode;
        Scene* target;  // of an unload
        AsyncOperation* op;
        bool done = false;
    };

    AsyncOperation* NewOperation();
    Scene* PerformLoad(const SceneEntry& entry, LoadSceneMode mode);
    void PerformUnload(Scene* scene);
    void NotifyActiveChange(Scene* previous);

    std::vector<std::unique_ptr<AsyncOperation>> m_Operations;  // kept for the engine's life
    std::vector<Pending> m_Pending;
    ListenerList<Scene*, LoadSceneMode> m_Loaded;
    ListenerList<Scene*> m_Unloaded;
    ListenerList<Scene*, Scene*> m_ActiveChanged;
    int m_NextListener = 0;
    std::vector<Scene*> m_Staging;
    size_t m_StagingDepth = 0;
};

}  // namespace engine
