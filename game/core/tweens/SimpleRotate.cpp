/*
 * Applies the animator's factor to each Euler angle separately; going from 350 to 10 degrees
 * passes through 0, a turn of 20 degrees, not 340.
 */
#include "game/core/tweens/SimpleRotate.h"

#include "engine/math/Quaternion.h"

namespace drennvale::Utils {

void SimpleRotate::WriteValue(const engine::Vector3& from, const engine::Vector3& to, float t) {
    using engine::Mathf;
    transform()->SetLocalRotation(engine::Quaternion::Euler(
        Mathf::LerpAngle(from.x, to.x, t), Mathf::LerpAngle(from.y, to.y, t), Mathf::LerpAngle(from.z, to.z, t)));
}

}  // namespace drennvale::Utils
