#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along local axis `direction` (0 = X, 1 = Y, 2 = Z). `height` is end to end, caps included, and
// scales by that axis; `radius` by the larger of the two other axes. A height below twice the radius
// leaves a ball.
class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& value) {
        m_Center = value;
        ShapeChanged();
    }
    float radius() const { return m_Radius; }
    void SetRadius(float value) {
        m_Radius = value;
        ShapeChanged();
    }
    float height() const { return m_Height; }
    void SetHeight(float value) {
        m_Height = value;
        ShapeChanged();
    }
    int direction() const { return m_Direction; }
    // Values outside 0-2 are logged and ignored.
    void SetDirection(int axis);

protected:
    void BuildShape(const Pose& pose, geometry::WorldShape& out) const override;

private:
    Vector3 m_Center = Vector3::zero;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace engine
