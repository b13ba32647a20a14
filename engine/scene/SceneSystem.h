#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// A registered scene: what a load builds.
struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    SceneManager::Builder builder;
};

// Listeners by id; dispatch works on a snapshot so a listener may add or remove listeners.
template <class Fn>
class ListenerList {
public:
    int Add(int id, Fn fn) {
        m_Items.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        std::erase_if(m_Items, [id](const auto& item) { return item.first == id; });
    }
    template <class... Args>
    void Invoke(Args... args) const {
        std::vector<int> ids;
        ids.reserve(m_Items.size());
        for (const auto& item : m_Items) ids.push_back(item.first);
        for (int id : ids) {
            for (const auto& item : m_Items) {
                if (item.first != id) continue;
                Fn fn = item.second;  // a copy: the listener may remove itself while running
                fn(args...);
                break;
            }
        }
    }

private:
    std::vector<std::pair<int, Fn>> m_Items;
};

// The engine's side of SceneManager: queued loads and unloads, performed in the frame-end phase; and the
// staging scenes templates are built in.
class SceneSystem : public EngineSystem {
public:
    int order() const override { return 1000; }  // after the other frame-end work
    void OnFrameEnd() override;

    void QueueLoad(SceneEntry entry, LoadSceneMode mode);
    AsyncOperation* QueueLoadAsync(SceneEntry entry, LoadSceneMode mode);
    AsyncOperation* QueueUnload(Scene* scene);
    bool SetActive(Scene* scene);

    int AddLoaded(SceneManager::LoadedListener fn) { return m_Loaded.Add(++m_NextListener, std::move(fn)); }
    void RemoveLoaded(int id) { m_Loaded.Remove(id); }
    int AddUnloaded(SceneManager::UnloadedListener fn) { return m_Unloaded.Add(++m_NextListener, std::move(fn)); }
    void RemoveUnloaded(int id) { m_Unloaded.Remove(id); }
    int AddActiveChanged(SceneManager::ActiveChangedListener fn) {
        return m_ActiveChanged.Add(++m_NextListener, std::move(fn));
    }
    void RemoveActiveChanged(int id) { m_ActiveChanged.Remove(id); }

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
    ListenerList<SceneManager::LoadedListener> m_Loaded;
    ListenerList<SceneManager::UnloadedListener> m_Unloaded;
    ListenerList<SceneManager::ActiveChangedListener> m_ActiveChanged;
    int m_NextListener = 0;
    std::vector<Scene*> m_Staging;
    size_t m_StagingDepth = 0;
};

}  // namespace engine
