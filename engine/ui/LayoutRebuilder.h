#pragma once

namespace engine {

class RectTransform;

// Runs the layout pass now instead of at the end of the frame.
class LayoutRebuilder {
public:
    // Lays out the controllers at and under `root` (all of them when null).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
