#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

// A trail behind a moving object: while it is enabled and emitting, the world position is recorded
// whenever it has moved at least minVertexDistance since the last point; points older than `time`
// seconds of game time are dropped. Stepped by the world after LateUpdate.
class TrailRenderer : public StrokeRenderer {
public:
    TrailRenderer();

    bool emitting() const { return m_Emitting; }
    void SetEmitting(bool value) { m_Emitting = value; }
    // Lifetime of a point in seconds.
    float time() const { return m_Time; }
    // Also takes the room for the points of that lifetime now, so a pooled trail's first flight records
    // without allocating.
    void SetTime(float value);
    float minVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float value) { m_MinVertexDistance = value < 0.0f ? 0.0f : value; }

    // Forgets every recorded point.
    void Clear() { m_Points.clear(); }
    int positionCount() const { return static_cast<int>(m_Points.size()); }
    // Oldest first; the origin for an index out of range.
    Vector3 GetPosition(int index) const;
    void AddPosition(const Vector3& position);

    // One step at game time `now` (the world calls it).
    void Step(float now);

private:
    struct Point {
        Vector3 position;
        float time;
    };

    void Reserve();

    std::vector<Point> m_Points;
    bool m_Emitting = true;
    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    float m_Now = 0.0f;
};

}  // namespace engine
