/*
 * Turns the capsule's local settings into a world segment and radius; a direction outside 0-2 is
 * refused because it later indexes the scale and axis vectors.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider: direction ", axis, " is not an axis (0 = X, 1 = Y, 2 = Z)");
        return;
    }
    m_Direction = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(const Pose& pose, geometry::WorldShape& out) const {
    out.type = geometry::ShapeType::Capsule;
    out.center = pose.position + pose.rotation * Vector3::Scale(pose.scale, m_Center);
    const int i = (m_Direction + 1) % 3, j = (m_Direction + 2) % 3;
    out.radius = std::fabs(m_Radius) * std::fmax(std::fabs(pose.scale[i]), std::fabs(pose.scale[j]));
    // The caps take one radius from each end. Height 2 and radius 0.5 at unit scale leave 0.5;
    // with Y as direction and X scaled by 3, the radius is 1.5 and the clamp gives 0, a ball.
    const float halfSegment = std::fmax(std::fabs(m_Height * pose.scale[m_Direction]) * 0.5f - out.radius, 0.0f);
    Vector3 axis;
    axis[m_Direction] = 1.0f;
    const Vector3 along = pose.rotation * axis * halfSegment;
    out.p0 = out.center - along;
    out.p1 = out.center + along;
}

}  // namespace engine
