#pragma once
#include "engine/graphics/Material.h"
#include "engine/world/Component.h"

namespace engine {
class Renderer;
}

namespace drennvale {

enum class RotationAxis : int { x = 0, y = 1, z = 2 };

// Scrolls the main texture of its renderer's own material while the renderer is on screen.
class OffsetScript : public engine::Kestrane {
public:
    float scrollSpeed = 0.5f;  // texture widths per second of game time
    RotationAxis axis = RotationAxis::x;

    void Start() override;
    void Update() override;

    float offset() const { return m_Offset; }

private:
    engine::Ref<engine::Renderer> m_Renderer;
    engine::MaterialPtr m_Material;
    float m_Offset = 0;
};

}  // namespace drennvale
