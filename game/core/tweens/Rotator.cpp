/*
 * Maps an axis choice to a unit vector, shared with LateRotator, and turns the object by speed
 * times unscaled frame time.
 */
#include "game/core/tweens/Rotator.h"

#include "engine/world/Time.h"
#include "engine/world/Transform.h"

namespace drennvale {

engine::Vector3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::y: return engine::Vector3::up;
        case Axis::z: return engine::Vector3::forward;
        // Covers x and any value outside the enumeration.
        default: return engine::Vector3::right;
    }
}

void Rotator::Update() {
    transform()->Rotate(AxisVector(axis), speed * engine::Time::unscaledDeltaTime(), engine::Space::Self);
}

}  // namespace drennvale
