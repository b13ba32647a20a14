#pragma once
#include "engine/math/Quaternion.h"
#include "engine/world/Component.h"

namespace drennvale {

// Spins its object after everything else of the frame (animation included) from its own copy of the
// local rotation, so changes made to the rotation during the frame are overridden.
class LateRotator : public engine::Kestrane {
public:
    enum class Axis : int { x = 0, y = 1, z = 2 };

    float speed = 10;  // degrees per second of real time
    Axis axis = Axis::x;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Quaternion m_Rotation = engine::Quaternion::identity;
};

}  // namespace drennvale
