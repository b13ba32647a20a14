#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: `center` and `size` in the object's local space (scaled per axis by lossyScale).
class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& value) {
        m_Center = value;
        ShapeChanged();
    }
    const Vector3& size() const { return m_Size; }
    void SetSize(const Vector3& value) {
        m_Size = value;
        ShapeChanged();
    }

protected:
    void BuildShape(const Pose& pose, geometry::WorldShape& out) const override;

private:
    Vector3 m_Center = Vector3::zero;
    Vector3 m_Size = Vector3::one;
};

}  // namespace engine
