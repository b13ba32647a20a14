/*
 * Stores the points of a line and guards access to them by index.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, since a negative int would become a huge size_t.
    m_Positions.resize(static_cast<size_t>(count < 0 ? 0 : count), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on \"", gameObject() ? gameObject()->name() : std::string("?"), "\": position index ",
                   index, " is out of range (count ", positionCount(), ")");
        return;
    }
    m_Positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index here is not logged.
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return m_Positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The points are copied, so the span need only last for the call.
    m_Positions.assign(positions.begin(), positions.end());
}

}  // namespace engine
