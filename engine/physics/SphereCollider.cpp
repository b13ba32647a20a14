/*
 * Builds the world-space sphere from the local centre, the radius and the pose.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::BuildShape(const Pose& pose, geometry::WorldShape& out) const {
    out.type = geometry::ShapeType::Sphere;
    out.center = pose.position + pose.rotation * Vector3::Scale(pose.scale, m_Center);
    const float scale = std::fmax(std::fabs(pose.scale.x), std::fmax(std::fabs(pose.scale.y), std::fabs(pose.scale.z)));
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5.
    out.radius = std::fabs(m_Radius) * scale;
    // Both points collapse onto the centre.
    out.p0 = out.p1 = out.center;
}

}  // namespace engine
