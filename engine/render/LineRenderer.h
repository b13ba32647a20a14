#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

// A polyline through its positions (world space unless useWorldSpace is off), as recorded state.
class LineRenderer : public StrokeRenderer {
public:
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    // New positions start at the origin; a negative count counts as 0.
    void SetPositionCount(int count);
    // An index outside [0, positionCount) logs an error and changes nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every position (and the count).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return m_Positions; }

    bool useWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool value) { m_UseWorldSpace = value; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool value) { m_Loop = value; }

private:
    std::vector<Vector3> m_Positions{Vector3::zero, Vector3::forward};
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
};

}  // namespace engine
