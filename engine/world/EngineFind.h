/*
 * Both lookups visit the root objects of loaded scenes in list order and then the persistent
 * scene, leaving the descent into children to GameObject's templates.
 */
#pragma once
// Template lookups of Engine that need the full object types.
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"

namespace engine {

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    auto search = [&](Scene* scene) {
        for (auto* root : scene->GetRootGameObjects()) {
            // Ends only the current scene's walk. The outer loop still calls search for later
            // scenes, and each of those calls returns at its first root.
            if (found) return;
            found = root->GetComponentInChildren<T>(includeInactive);
        }
    };
    for (auto* scene : m_SceneList)
        if (scene->isLoaded()) search(scene);
    if (!found) search(m_Persistent);
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    auto collect = [&](Scene* scene) {
        for (auto* root : scene->GetRootGameObjects()) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    };
    for (auto* scene : m_SceneList)
        if (scene->isLoaded()) collect(scene);
    collect(m_Persistent);
    return out;
}

}  // namespace engine
