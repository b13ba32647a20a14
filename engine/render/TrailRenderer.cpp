#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/RenderStateSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    Engine::Current().System<RenderStateSystem>().Add(this);
    m_Now = Time::time();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return m_Points[static_cast<size_t>(index)].position;
}

void TrailRenderer::SetTime(float value) {
    m_Time = value < 0.0f ? 0.0f : value;
    Reserve();
}

// Room for a point per frame of its lifetime at 60 frames a second: a pooled trail then records without
// allocating, whatever each flight's length.
void TrailRenderer::Reserve() {
    constexpr float kFramesPerSecond = 60.0f;
    constexpr float kMostReserved = 512.0f;
    const float frames = m_Time * kFramesPerSecond;  // not finite or too long: the cap
    m_Points.reserve(static_cast<size_t>(frames < kMostReserved ? frames + 2.0f : kMostReserved));
}

void TrailRenderer::AddPosition(const Vector3& position) {
    if (m_Points.capacity() == 0) Reserve();
    m_Points.push_back(Point{position, m_Now});
}

void TrailRenderer::Step(float now) {
    m_Now = now;
    if (m_Emitting) {
        const Vector3 position = transform()->position();
        const float minDistance = m_MinVertexDistance;
        if (m_Points.empty() || (position - m_Points.back().position).sqrMagnitude() >= minDistance * minDistance)
            AddPosition(position);
    }
    // Points are in time order, so the expired ones are a prefix.
    auto firstAlive =
        std::find_if(m_Points.begin(), m_Points.end(), [&](const Point& p) { return now - p.time <= m_Time; });
    m_Points.erase(m_Points.begin(), firstAlive);
}

}  // namespace engine
