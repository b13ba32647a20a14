/*
 * Collects the mesh renderers in its hierarchy on Awake and disables them on Start, skipping
 * references that are empty by then.
 */
#include "game/core/NavMeshColliders.h"

#include "engine/graphics/Renderer.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void NavMeshColliders::Awake() {
    renderers.clear();
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(false))
        renderers.emplace_back(renderer);
}

void NavMeshColliders::Start() {
    for (auto& renderer : renderers)
        if (renderer) renderer->SetEnabled(false);
}

}  // namespace drennvale
