/*
 * Reads and writes only the alpha of a cached graphic for the shared animator, which supplies the
 * timing.
 */
#include "game/core/tweens/SimpleAlpha.h"

#include "engine/ui/Graphic.h"

namespace drennvale::Utils {

void SimpleAlpha::Awake() { m_Graphic = GetComponent<engine::Graphic>(); }

float SimpleAlpha::ReadValue() const {
    const engine::Graphic* graphic = m_Graphic.get();
    // Without a canvas or graphic the origin is 0, and WriteValue then changes nothing.
    return canvas && graphic ? graphic->color().a : 0.0f;
}

void SimpleAlpha::WriteValue(const float& from, const float& to, float t) {
    engine::Graphic* graphic = m_Graphic.get();
    if (!canvas || !graphic) return;
    engine::Color color = graphic->color();
    color.a = engine::Mathf::Lerp(from, to, t);
    graphic->SetColor(color);
}

}  // namespace drennvale::Utils
