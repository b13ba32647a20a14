/*
 * Answers where a graphic sits, how opaque it is and whether it is drawn, working each answer out
 * from the hierarchy on every call instead of caching it. A graphic is registered with the canvas
 * update system only while it is enabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(this); }

Canvas* Graphic::canvas() const {
    // Starts at the object itself; a disabled canvas is passed over and the search goes on
    // upwards.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

float Graphic::effectiveAlpha() const { return m_Color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::isDrawn() const { return isActiveAndEnabled() && canvas() != nullptr; }

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint) const {
    const RectTransform* rect = rectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::OnEnable() { CanvasUpdateSystem::Get().Register(this); }

void Graphic::OnDisable() {
    // Find can return null where Get is used unchecked; then there is nothing to unregister from.
    if (auto* system = CanvasUpdateSystem::Find()) system->Unregister(this);
}

}  // namespace engine
