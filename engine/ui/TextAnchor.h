#pragma once

namespace engine {

// Where text, or a layout group's children, sit inside a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as fractions: x 0 left .. 1 right, y 0 top .. 1 bottom.
constexpr float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
constexpr float VerticalFraction(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

}  // namespace engine
