#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/world/Component.h"

namespace engine {

// A text label placed in the 3D world, as recorded state.
class TextMesh : public Component {
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value) { m_Text = std::move(value); }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& value) { m_Color = value; }
    float characterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float value) { m_CharacterSize = value; }
    // 0 means the font's own size.
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int value) { m_FontSize = value; }

private:
    std::string m_Text = "Hello World";
    Color m_Color = Color::white;
    float m_CharacterSize = 1.0f;
    int m_FontSize = 0;
};

}  // namespace engine
