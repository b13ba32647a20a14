#pragma once
#include "game/core/tweens/SimpleAnimator.h"

namespace engine {
class Graphic;
}

namespace drennvale::Utils {

// Fades the alpha of the graphic on its object (with `canvas`; without it nothing changes).
class SimpleAlpha : public SimpleAnimator<float> {
public:
    bool unscaled = false;
    bool canvas = false;
    // At the end of the last cycle deactivate the object (rearming the repeats) instead of switching off.
    bool disableOnEnd = false;

    void Awake() override;
    void OnDisable() override { m_T = 0; }

protected:
    float ReadValue() const override;
    void WriteValue(const float& from, const float& to, float t) override;
    bool RealTime() const override { return unscaled; }
    bool EndsOnEasedFactor() const override { return false; }
    bool DisableOnEnd() const override { return disableOnEnd; }

private:
    engine::Ref<engine::Graphic> m_Graphic;
};

}  // namespace drennvale::Utils
