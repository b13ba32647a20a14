#pragma once
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class MeshRenderer;
}

namespace drennvale {

// Hides the walk-area meshes under it: they shape navigation and are never drawn.
class NavMeshColliders : public engine::Kestrane {
public:
    void Awake() override;
    void Start() override;

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
};

}  // namespace drennvale
