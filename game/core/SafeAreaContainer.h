#pragma once
#include "engine/math/Rect.h"
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
}

namespace drennvale {

// Fits its interface element to the screen's safe area (notches, rounded corners) before the first frame.
class SafeAreaContainer : public engine::Kestrane {
public:
    void Start() override;

    // The safe area in pixels.
    static engine::Rect GetSafeArea();
    // Anchors `container` to the safe area, as fractions of the screen.
    static void ApplySafeArea(engine::RectTransform* container);
};

}  // namespace drennvale
