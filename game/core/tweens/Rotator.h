#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace drennvale {

enum class Axis : int { x = 0, y = 1, z = 2 };

// The local axis as a unit vector.
engine::Vector3 AxisVector(Axis axis);

// Spins its object about one of its own axes on real time (menus spin while the game is paused too).
class Rotator : public engine::Kestrane {
public:
    float speed = 10;  // degrees per second
    Axis axis = Axis::x;

    void Update() override;
};

}  // namespace drennvale
