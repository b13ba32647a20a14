#pragma once
#include <functional>
#include <vector>

#include "engine/routine/CustomYield.h"

namespace engine {

class Scene;

// A scene load or unload that completes over a few frames. Owned by the engine's scene system and valid
// until the engine is destroyed, so callers and routines may keep the pointer. Routines can wait on it.
class AsyncOperation : public CustomYield {
public:
    // Rises while loading and stops at 0.9 until activation is allowed; 1 once done.
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    // While false, a finished load waits at 0.9 instead of activating its scene (default true).
    bool allowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }
    // Called once when the operation completes; at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    // The scene loaded (or unloaded) by this operation; null until a load has activated it.
    Scene* scene() const { return m_Scene; }

    bool keepWaiting() const override { return !m_Done; }

private:
    friend class SceneSystem;
    void Complete(Scene* scene);

    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowActivation = true;
    Scene* m_Scene = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> m_Completed;
};

}  // namespace engine
