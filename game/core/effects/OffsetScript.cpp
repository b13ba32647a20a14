/*
 * Start fetches the renderer and its material; Update advances an offset and applies it along one
 * texture axis. The offset stands still while the renderer is not visible.
 */
#include "game/core/effects/OffsetScript.h"

#include "engine/graphics/Renderer.h"
#include "engine/math/Vector2.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace drennvale {

void OffsetScript::Start() {
    m_Renderer = GetComponent<engine::Renderer>();
    if (m_Renderer) m_Material = m_Renderer->material();
}

void OffsetScript::Update() {
    const engine::Renderer* renderer = m_Renderer.get();
    if (!renderer || !m_Material || !renderer->isVisible()) return;
    m_Offset += engine::Time::deltaTime() * scrollSpeed;
    // At speed 0.5 the offset reaches 1 after two seconds and restarts at 0, dropping any
    // overshoot; a negative speed runs to -1 instead.
    if (m_Offset >= 1 || m_Offset <= -1) m_Offset = 0;
    const engine::Vector2 direction = axis == RotationAxis::x   ? engine::Vector2(0, 1)
                                      : axis == RotationAxis::y ? engine::Vector2(1, 0)
                                                                : engine::Vector2(0, 0);
    m_Material->SetMainTextureOffset(direction * m_Offset);
}

}  // namespace drennvale
