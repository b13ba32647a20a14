#pragma once
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. Headless the string and its settings are recorded; no glyphs are laid out.
class Text : public Graphic {
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value) { m_Text = std::move(value); }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int value) { m_FontSize = value; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor value) { m_Alignment = value; }
    // With rich text, markup tags such as <b> or <color=#fff> are not shown as characters.
    bool richText() const { return m_RichText; }
    void SetRichText(bool value) { m_RichText = value; }
    // How many characters are revealed; negative shows them all.
    int maxVisibleCharacters() const { return m_MaxVisibleCharacters; }
    void SetMaxVisibleCharacters(int value) { m_MaxVisibleCharacters = value; }

    // The number of characters shown when all are visible (code points, markup tags excluded).
    int characterCount() const;
    // The text without markup tags (the text itself when rich text is off).
    std::string visibleText() const;

private:
    std::string m_Text;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    int m_MaxVisibleCharacters = -1;
};

}  // namespace engine
