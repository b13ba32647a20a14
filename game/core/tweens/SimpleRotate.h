#pragma once
#include "engine/math/Vector3.h"
#include "game/core/tweens/SimpleAnimator.h"

namespace drennvale::Utils {

// Turns its object's local Euler angles, each along the shorter arc.
class SimpleRotate : public SimpleAnimator<engine::Vector3> {
public:
    bool useRealTime = false;

protected:
    engine::Vector3 ReadValue() const override { return transform()->localEulerAngles(); }
    void WriteValue(const engine::Vector3& from, const engine::Vector3& to, float t) override;
    bool RealTime() const override { return useRealTime; }
    bool EndsOnEasedFactor() const override { return true; }
};

}  // namespace drennvale::Utils
