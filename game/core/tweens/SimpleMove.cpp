/*
 * Supplies the animator with a position, either anchored or local. Both methods choose the space
 * by the same test, since the captured origin and the target must be in the same one.
 */
#include "game/core/tweens/SimpleMove.h"

#include "engine/ui/RectTransform.h"

namespace drennvale::Utils {

engine::Vector3 SimpleMove::ReadValue() const {
    if (canvas)
        if (const engine::RectTransform* rect = engine::RectTransform::Of(this)) return rect->anchoredPosition3D();
    return transform()->localPosition();
}

void SimpleMove::WriteValue(const engine::Vector3& from, const engine::Vector3& to, float t) {
    const engine::Vector3 value = engine::Vector3::Lerp(from, to, t);
    if (canvas)
        if (engine::RectTransform* rect = engine::RectTransform::Of(this)) {
            rect->SetAnchoredPosition3D(value);
            return;
        }
    // Also reached with canvas set when the object has no RectTransform.
    transform()->SetLocalPosition(value);
}

}  // namespace drennvale::Utils
