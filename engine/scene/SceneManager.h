#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AsyncOperation;
class Scene;

enum class LoadSceneMode { Single, Additive };

// The scenes of the game: builders registered once per process by build index and name, and the loads,
// unloads and active-scene switches of the current engine. Loads take effect in the frame-end phase.
class SceneManager {
public:
    // Creates the scene's objects with GameObject::Create while the new scene is the build scene.
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(Scene*, LoadSceneMode)>;
    using UnloadedListener = std::function<void(Scene*)>;
    using ActiveChangedListener = std::function<void(Scene* previous, Scene* next)>;

    // Process-wide registry. Registering an index again replaces its entry.
    static void Register(int buildIndex, std::string name, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();

    // Single: replaces every loaded scene (objects kept across loads stay) and makes the new one active.
    // Additive: adds the scene beside the others; the active scene does not change.
    // An unknown name or index logs an error and loads nothing.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over a few frames (progress 0.3, 0.6, 0.9, then activation at the next frame end once
    // allowed). Operations activate in the order they were started. Returns null for an unknown scene;
    // the operation is owned by the engine and stays valid until the engine is destroyed.
    static AsyncOperation* LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation* LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at the next frame end. Null (and an error) when no such scene is loaded or it is the last one.
    static AsyncOperation* UnloadSceneAsync(std::string_view name);
    static AsyncOperation* UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    // False (and an error) when the scene is not loaded.
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes only (not the one of the objects kept across loads); null when none matches.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneAt(int index);
    static int sceneCount();

    // Events of the current engine. Scene loaded fires after the scene's objects woke.
    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int id);
    static int AddSceneUnloadedListener(UnloadedListener listener);
    static void RemoveSceneUnloadedListener(int id);
    static int AddActiveSceneChangedListener(ActiveChangedListener listener);
    static void RemoveActiveSceneChangedListener(int id);
};

}  // namespace engine
