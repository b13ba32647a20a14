#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball: `center` in local space; `radius` scaled by the largest absolute axis of lossyScale.
class SphereCollider final : public Collider {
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

protected:
    void BuildShape(const Pose& pose, geometry::WorldShape& out) const override;

private:
    Vector3 m_Center = Vector3::zero;
    float m_Radius = 0.5f;
};

}  // namespace engine
