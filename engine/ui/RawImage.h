#pragma once
#include <string>
#include <utility>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn in a rectangle (a render target shown in the interface). Headless the texture is
// its name; uvRect is the part of it shown.
class RawImage : public Graphic {
public:
    const std::string& texture() const { return m_Texture; }
    void SetTexture(std::string texture) { m_Texture = std::move(texture); }
    const Rect& uvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& value) { m_UvRect = value; }

private:
    std::string m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace engine
