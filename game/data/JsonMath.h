#pragma once
#include <tuple>

#include "engine/data/JsonField.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace drennvale {

// The engine's math values as they travel in definition JSON: a vector is {"x", "y"(, "z")}, a colour
// {"r", "g", "b", "a"}. Each is the engine type itself plus its field table, so the definitions hand out
// plain engine values.

struct JsonVector2 : engine::Vector2 {
    constexpr JsonVector2() = default;
    constexpr JsonVector2(float x_, float y_) : engine::Vector2(x_, y_) {}
    constexpr JsonVector2(const engine::Vector2& v) : engine::Vector2(v) {}  // NOLINT: a plain value

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("x", &engine::Vector2::x), engine::Field("y", &engine::Vector2::y)};
    }
};

struct JsonVector3 : engine::Vector3 {
    constexpr JsonVector3() = default;
    constexpr JsonVector3(float x_, float y_, float z_) : engine::Vector3(x_, y_, z_) {}
    constexpr JsonVector3(const engine::Vector3& v) : engine::Vector3(v) {}  // NOLINT: a plain value

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("x", &engine::Vector3::x), engine::Field("y", &engine::Vector3::y),
                          engine::Field("z", &engine::Vector3::z)};
    }
};

struct JsonColor : engine::Color {
    constexpr JsonColor() = default;
    constexpr JsonColor(const engine::Color& c) : engine::Color(c) {}  // NOLINT: a plain value

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("r", &engine::Color::r), engine::Field("g", &engine::Color::g),
                          engine::Field("b", &engine::Color::b), engine::Field("a", &engine::Color::a)};
    }
};

}  // namespace drennvale
