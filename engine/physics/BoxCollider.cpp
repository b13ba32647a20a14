/*
 * Places the local box in the world, putting scale into the centre offset and half extents while
 * the axes carry rotation alone.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::BuildShape(const Pose& pose, geometry::WorldShape& out) const {
    out.type = geometry::ShapeType::Box;
    out.center = pose.position + pose.rotation * Vector3::Scale(pose.scale, m_Center);
    out.axes[0] = pose.rotation * Vector3::right;
    out.axes[1] = pose.rotation * Vector3::up;
    out.axes[2] = pose.rotation * Vector3::forward;
    // A mirrored scale must not give a negative extent: scale -2 with size 3 yields 3.
    for (int i = 0; i < 3; ++i) out.halfExtents[i] = std::fabs(pose.scale[i] * m_Size[i]) * 0.5f;
}

}  // namespace engine
