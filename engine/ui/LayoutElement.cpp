/*
 * Answers two questions for layout code: how large an object would like to be, and whether its
 * parent should place it.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"

namespace engine {

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect) return 0;
    // Starts below every real preference. A reported 0 therefore counts as a wish for no size,
    // while negative answers alone lead to the current rectangle size.
    float best = -1;
    for (auto* element : rect->gameObject()->GetComponents<ILayoutElement>()) {
        // An element that is not a Behaviour has no enabled state and is always counted.
        if (auto* behaviour = dynamic_cast<const Behaviour*>(element); behaviour && !behaviour->isActiveAndEnabled())
            continue;
        best = std::max(best, axis == 0 ? element->preferredWidth() : element->preferredHeight());
    }
    if (best >= 0) return best;
    return axis == 0 ? rect->rect().width : rect->rect().height;
}

bool LayoutUtility::TakesPartInLayout(const RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
    // A single enabled element that ignores layout is enough to exclude the object.
    for (auto* element : rect->gameObject()->GetComponents<LayoutElement>())
        if (element->enabled() && element->ignoreLayout()) return false;
    return true;
}

}  // namespace engine
