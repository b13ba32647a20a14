/*
 * Turns static calls into work on a process-wide map of registered scenes and on the current
 * engine's SceneSystem. A load is looked up here at once, so an unknown key is reported to the
 * caller, but it is only queued; SceneSystem builds the scene in OnFrameEnd. Unloads are checked
 * against the loaded scenes and queued the same way. Queries read the engine's own list, so a
 * queued load is not found until it has been performed. Registration touches only the map and
 * needs no engine.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/SceneSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {
// Content registers its scenes once for the process; engines come and go (one per test).
std::map<int, SceneEntry>& Registry() {
    // Constructed on first use, so registering from another file's static initializer works
    // whatever the initialization order.
    static std::map<int, SceneEntry> registry;
    return registry;
}

// Returns a copy: the queued load keeps its builder even if the entry is replaced or the registry
// cleared before the frame end.
std::optional<SceneEntry> Resolve(int buildIndex) {
    auto it = Registry().find(buildIndex);
    if (it != Registry().end()) return it->second;
    Log::Error("SceneManager: no scene with build index ", buildIndex, " is registered");
    return std::nullopt;
}

std::optional<SceneEntry> Resolve(std::string_view name) {
    // A linear scan, as the map is keyed by index; Register keeps names unique, so at most one
    // entry matches.
    for (const auto& [index, entry] : Registry())
        if (entry.name == name) return entry;
    Log::Error("SceneManager: no scene named '", name, "' is registered");
    return std::nullopt;
}

SceneSystem& System() { return Engine::Current().System<SceneSystem>(); }

// Key is int or std::string_view, which picks the Resolve overload.
template <class Key>
void Load(Key key, LoadSceneMode mode) {
    if (auto entry = Resolve(key)) System().QueueLoad(std::move(*entry), mode);
}

template <class Key>
AsyncOperation* LoadAsync(Key key, LoadSceneMode mode) {
    auto entry = Resolve(key);
    return entry ? System().QueueLoadAsync(std::move(*entry), mode) : nullptr;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0 || name.empty()) {
        Log::Error("SceneManager: a scene needs a build index of 0 or more and a name (got ", buildIndex, ", '", name,
                   "')");
        return;
    }
    // The entry's own index is skipped so that it can be replaced under the same name. With "Menu"
    // at 0, registering "Menu" at 1 is refused, while registering it at 0 swaps the builder.
    for (const auto& [index, entry] : Registry()) {
        if (index != buildIndex && entry.name == name) {
            Log::Error("SceneManager: scene name '", name, "' is already registered at build index ", index);
            return;
        }
    }
    Registry()[buildIndex] = SceneEntry{buildIndex, std::move(name), std::move(builder)};
}

void SceneManager::ClearRegistry() { Registry().clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Load(buildIndex, mode); }
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { Load(name, mode); }

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) { return LoadAsync(buildIndex, mode); }
AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return LoadAsync(name, mode);
}

AsyncOperation* SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("SceneManager: cannot unload scene '", name, "': it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

AsyncOperation* SceneManager::UnloadSceneAsync(Scene* scene) {
    const auto& scenes = Engine::Current().scenes();
    if (!scene || std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        Log::Error("SceneManager: cannot unload scene '", scene ? scene->name() : std::string("null"),
                   "': it is not loaded");
        return nullptr;
    }
    if (scenes.size() == 1) {
        Log::Error("SceneManager: cannot unload scene '", scene->name(), "': it is the last loaded scene");
        return nullptr;
    }
    // The target is looked up again at the frame end: a Single load queued earlier may have
    // unloaded it by then, and the operation still completes.
    return System().QueueUnload(scene);
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

// Takes effect at once, unlike loads; listeners run before this returns if the active scene
// changed.
bool SceneManager::SetActiveScene(Scene* scene) { return System().SetActive(scene); }

// The first match wins when the same scene was loaded additively more than once.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : Engine::Current().scenes())
        if (scene->name() == name) return scene;
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* scene : Engine::Current().scenes())
        if (scene->buildIndex() == buildIndex) return scene;
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    // The index is a position in the loaded list, not a build index: with only build index 3
    // loaded, 0 returns that scene and 3 is out of range.
    const auto& scenes = Engine::Current().scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        Log::Error("SceneManager: scene index ", index, " is out of range (", scenes.size(), " loaded)");
        return nullptr;
    }
    return scenes[static_cast<size_t>(index)];
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Current().scenes().size()); }

int SceneManager::AddSceneLoadedListener(LoadedListener listener) { return System().AddLoaded(std::move(listener)); }
void SceneManager::RemoveSceneLoadedListener(int id) { System().RemoveLoaded(id); }
int SceneManager::AddSceneUnloadedListener(UnloadedListener listener) {
    return System().AddUnloaded(std::move(listener));
}
void SceneManager::RemoveSceneUnloadedListener(int id) { System().RemoveUnloaded(id); }
int SceneManager::AddActiveSceneChangedListener(ActiveChangedListener listener) {
    return System().AddActiveChanged(std::move(listener));
}
void SceneManager::RemoveActiveSceneChangedListener(int id) { System().RemoveActiveChanged(id); }

}  // namespace engine
