/*
 * Keeps the fill amount within its range and derives an image's texture from its sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) return;
    m_FillAmount = Mathf::Clamp01(value);
}

}  // namespace engine

namespace engine {

std::shared_ptr<Texture> Image::mainTexture() const {
    if (m_Sprite.empty()) return nullptr;
    // Each call builds a new Texture, so compare results by name, not by pointer.
    return std::make_shared<Texture>(m_Sprite.name, 0, 0);
}

}  // namespace engine
