/*
 * Feeds the object's local scale to the shared animator, which captures it at Start and blends it
 * towards the target.
 */
#pragma once
#include "engine/math/Vector3.h"
#include "game/core/tweens/SimpleAnimator.h"

namespace drennvale::Utils {

// Scales its object; switching it off puts the origin scale back.
class SimpleScale : public SimpleAnimator<engine::Vector3> {
public:
    bool useRealTime = false;

    void OnDisable() override;

protected:
    engine::Vector3 ReadValue() const override { return transform()->localScale(); }
    void WriteValue(const engine::Vector3& from, const engine::Vector3& to, float t) override {
        transform()->SetLocalScale(engine::Vector3::Lerp(from, to, t));
    }
    bool RealTime() const override { return useRealTime; }
    // Cycles end on elapsed time, so an easing curve that reaches 1 early does not cut them short.
    bool EndsOnEasedFactor() const override { return false; }
};

}  // namespace drennvale::Utils
