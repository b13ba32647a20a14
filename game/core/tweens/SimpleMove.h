#pragma once
#include "engine/math/Vector3.h"
#include "game/core/tweens/SimpleAnimator.h"

namespace drennvale::Utils {

// Moves its object's local position (or, with `canvas`, its interface element's anchored position).
class SimpleMove : public SimpleAnimator<engine::Vector3> {
public:
    bool useRealTime = false;
    bool canvas = false;
    bool disableOnEnd = false;

protected:
    engine::Vector3 ReadValue() const override;
    void WriteValue(const engine::Vector3& from, const engine::Vector3& to, float t) override;
    bool RealTime() const override { return useRealTime; }
    bool EndsOnEasedFactor() const override { return true; }
    bool DisableOnEnd() const override { return disableOnEnd; }
};

}  // namespace drennvale::Utils
