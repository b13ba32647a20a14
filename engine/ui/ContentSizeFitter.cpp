/*
 * Resizes a rectangle to its preferred size, one axis at a time, when the layout pass calls it. It
 * takes part in that pass from OnEnable until OnDisable.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() { CanvasUpdateSystem::Get().Register(static_cast<ILayoutController*>(this)); }

void ContentSizeFitter::OnDisable() {
    if (auto* system = CanvasUpdateSystem::Find()) system->Unregister(static_cast<ILayoutController*>(this));
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = RectTransform::Of(this);
    // An unconstrained axis keeps its authored size.
    if (!rect || m_Fit[axis] == FitMode::Unconstrained) return;
    const float size = LayoutUtility::GetPreferredSize(rect, axis);
    const float current = axis == 0 ? rect->rect().width : rect->rect().height;
    // Skips the write when the size already matches, so a settled layout doesn't touch the
    // rectangle every frame.
    if (size != current)
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                        size);
}

}  // namespace engine
