#pragma once
#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"

namespace engine {

// Width and colour along a drawn stroke (lines and trails), from its start to its end.
class StrokeRenderer : public Renderer {
public:
    float startWidth() const { return m_StartWidth; }
    void SetStartWidth(float value) { m_StartWidth = value; }
    float endWidth() const { return m_EndWidth; }
    void SetEndWidth(float value) { m_EndWidth = value; }
    const Color& startColor() const { return m_StartColor; }
    void SetStartColor(const Color& value) { m_StartColor = value; }
    const Color& endColor() const { return m_EndColor; }
    void SetEndColor(const Color& value) { m_EndColor = value; }

private:
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    Color m_StartColor = Color::white;
    Color m_EndColor = Color::white;
};

}  // namespace engine
