#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner (x, y) and its size. Equality is exact.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    // With a negative size the minimum and maximum swap, so these stay ordered.
    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    constexpr void SetCenter(const Vector2& c) {
        x = c.x - width / 2;
        y = c.y - height / 2;
    }

    // Minimum edges inclusive, maximum edges exclusive, so tiled rects never both contain a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

}  // namespace engine
