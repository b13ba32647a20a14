#include "engine/scene/SceneSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/world/Engine.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {
// Loading takes a few deterministic frames; the load then waits at the held value for activation.
constexpr float kProgressStep = 0.3f;
constexpr float kProgressHeld = 0.9f;

bool IsLoaded(Scene* scene) {
    const auto& scenes = Engine::Current().scenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Pops the build scene even when a builder throws.
struct BuildScope {
    Engine& engine;
    BuildScope(Engine& e, Scene* scene) : engine(e) { engine.PushBuildScene(scene); }
    ~BuildScope() { engine.PopBuildScene(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};
}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (m_Done)
        callback(*this);
    else
        m_Completed.push_back(std::move(callback));
}

void AsyncOperation::Complete(Scene* scene) {
    m_Scene = scene;
    m_Progress = 1.0f;
    m_Done = true;
    auto callbacks = std::move(m_Completed);
    m_Completed.clear();
    for (auto& callback : callbacks) callback(*this);
}

AsyncOperation* SceneSystem::NewOperation() {
    m_Operations.push_back(std::make_unique<AsyncOperation>());
    return m_Operations.back().get();
}

void SceneSystem::QueueLoad(SceneEntry entry, LoadSceneMode mode) {
    m_Pending.push_back({Kind::Load, std::move(entry), mode, nullptr, NewOperation(), false});
}

AsyncOperation* SceneSystem::QueueLoadAsync(SceneEntry entry, LoadSceneMode mode) {
    AsyncOperation* op = NewOperation();
    m_Pending.push_back({Kind::LoadAsync, std::move(entry), mode, nullptr, op, false});
    return op;
}

AsyncOperation* SceneSystem::QueueUnload(Scene* scene) {
    AsyncOperation* op = NewOperation();
    m_Pending.push_back({Kind::Unload, {}, LoadSceneMode::Additive, scene, op, false});
    return op;
}

bool SceneSystem::SetActive(Scene* scene) {
    Engine& engine = Engine::Current();
    if (!scene || !IsLoaded(scene)) {
        Log::Error("SceneManager: cannot make scene '", scene ? scene->name() : std::string("null"),
                   "' active: it is not loaded");
        return false;
    }
    Scene* previous = engine.activeScene();
    engine.SetActiveScene(scene);
    NotifyActiveChange(previous);
    return true;
}

void SceneSystem::NotifyActiveChange(Scene* previous) {
    Scene* now = Engine::Current().activeScene();
    if (now != previous) m_ActiveChanged.Invoke(previous, now);
}

Scene* SceneSystem::AcquireStagingScene() {
    if (m_StagingDepth == m_Staging.size())
        m_Staging.push_back(Engine::Current().CreateStagingScene("Template staging"));
    return m_Staging[m_StagingDepth++];
}

void SceneSystem::OnFrameEnd() {
    // Requests made while this runs (by waking objects or listeners) wait for the next frame end.
    const size_t count = m_Pending.size();
    bool blocked = false;  // asynchronous loads activate in the order they were started
    for (size_t i = 0; i < count; ++i) {
        // Copied out: callbacks below may queue more work and move the list.
        const Kind kind = m_Pending[i].kind;
        AsyncOperation* op = m_Pending[i].op;
        if (kind == Kind::LoadAsync) {
            if (op->m_Progress < kProgressHeld) {
                op->m_Progress = std::min(kProgressHeld, op->m_Progress + kProgressStep);
                blocked = true;
                continue;
            }
            if (blocked || !op->m_AllowActivation) {
                blocked = true;
                continue;
            }
        }
        m_Pending[i].done = true;
        if (kind == Kind::Unload) {
            Scene* target = m_Pending[i].target;
            if (IsLoaded(target)) PerformUnload(target);
            op->Complete(target);
        } else {
            SceneEntry entry = m_Pending[i].entry;
            const LoadSceneMode mode = m_Pending[i].mode;
            op->Complete(PerformLoad(entry, mode));
        }
    }
    std::erase_if(m_Pending, [](const Pending& p) { return p.done; });
}

Scene* SceneSystem::PerformLoad(const SceneEntry& entry, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    Scene* previousActive = engine.activeScene();
    Scene* scene = engine.CreateScene(entry.name, entry.buildIndex);
    if (mode == LoadSceneMode::Single) {
        // The new scene is active first, so objects created while the old ones are destroyed land in it.
        engine.SetActiveScene(scene);
        std::vector<Scene*> old = engine.scenes();
        for (Scene* s : old)
            if (s != scene) PerformUnload(s);
    }
    {
        BuildScope scope(engine, scene);
        if (entry.builder) entry.builder();
    }
    engine.ActivateScene(scene);
    if (mode == LoadSceneMode::Single) NotifyActiveChange(previousActive);
    m_Loaded.Invoke(scene, mode);
    PlayerPrefs::SaveIfRequested();  // a scene change already costs a long frame: the safe point for a save
    return scene;
}

void SceneSystem::PerformUnload(Scene* scene) {
    Engine& engine = Engine::Current();
    Scene* previousActive = engine.activeScene();
    engine.UnloadScene(scene);
    m_Unloaded.Invoke(scene);
    if (previousActive == scene) NotifyActiveChange(previousActive);
}

}  // namespace engine
