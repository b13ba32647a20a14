#include "engine/ui/Text.h"

namespace engine {

std::string Text::visibleText() const {
    if (!m_RichText) return m_Text;
    std::string out;
    out.reserve(m_Text.size());
    for (size_t i = 0; i < m_Text.size(); ++i) {
        if (m_Text[i] == '<') {
            // A tag runs to the next '>'; an unclosed '<' is shown as written.
            const size_t close = m_Text.find('>', i + 1);
            if (close != std::string::npos && close > i + 1) {
                i = close;
                continue;
            }
        }
        out.push_back(m_Text[i]);
    }
    return out;
}

int Text::characterCount() const {
    int count = 0;
    for (unsigned char c : visibleText())
        if ((c & 0xC0) != 0x80) ++count;  // count UTF-8 lead bytes only
    return count;
}

}  // namespace engine
