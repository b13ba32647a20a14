#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// A colour over a time in [0, 1]: the colour keys and the alpha keys are blended linearly and apart,
// each held at its first and last key outside their range. Without colour keys it is white, without
// alpha keys opaque.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Keys in any order; they are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Allocates nothing; a time outside [0, 1] (or NaN) is clamped into it.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_AlphaKeys; }

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
};

}  // namespace engine
