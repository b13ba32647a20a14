/*
 * Places children in rows or columns and supplies the alignment helpers that layout groups share.
 * The horizontal input step collects the children, CalcAlongAxis adds up their preferred sizes,
 * and SetChildrenAlongAxis then compares that total with the real rectangle and positions each
 * child. The total and the child list are kept between the steps, so placement uses whatever the
 * last input step found.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each call, in child order. The pointers are not owned, and a child
    // added or removed later shows up only after the next call.
    m_RectChildren.clear();
    for (auto* child : transform()->children())
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && LayoutUtility::TakesPartInLayout(rect))
            m_RectChildren.push_back(rect);
}

// Registers the ILayoutController part of the object; OnDisable must pass the same type to remove
// it.
void LayoutGroup::OnEnable() { CanvasUpdateSystem::Get().Register(static_cast<ILayoutController*>(this)); }

void LayoutGroup::OnDisable() {
    if (auto* system = CanvasUpdateSystem::Find()) system->Unregister(static_cast<ILayoutController*>(this));
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_ChildAlignment) : VerticalFraction(m_ChildAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rect = rectTransform();
    const float size = rect ? (axis == 0 ? rect->rect().width : rect->rect().height) : 0;
    const float padded =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    // With size 300, padding 10 on both sides and 100 required, the surplus is 180; an alignment
    // fraction of 0.5 starts the block at 10 + 90 = 100. Content that is too large makes the
    // surplus negative, so it overflows according to the same fraction.
    const float surplus = size - padded;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) const {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                         size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) const {
    if (!child) return;
    // Passes the child's own sizeDelta back as its size, so only the position is meant to change.
    SetChildAlongAxis(child, axis, position, child->sizeDelta()[axis]);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* child, int axis) const {
    return m_ControlSize[axis] ? LayoutUtility::GetPreferredSize(child, axis) : child->sizeDelta()[axis];
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // True for the axis across the flow: height in a row, width in a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    float total = pad;
    bool first = true;
    for (auto* child : rectChildren()) {
        const float size = ChildSize(child, axis);
        if (alongOtherAxis) {
            // Across the flow the children do not add up; the largest one decides.
            total = std::max(total, size + pad);
        } else {
            // Spacing goes only between children: padding 20, three children of 50 and spacing 10
            // give 20 + 50 + 60 + 60 = 190.
            total += size + (first ? 0 : m_Spacing);
            first = false;
        }
    }
    SetLayoutInputForAxis(total, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = axis == 0 ? self->rect().width : self->rect().height;
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    const auto& children = rectChildren();
    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (auto* child : children) {
            const float preferred = ChildSize(child, axis);
            // Across the flow each child gets its own slot: the full inner size when expanding,
            // otherwise its preferred size capped at the inner size. A child whose size is not
            // controlled keeps it and is aligned inside that slot.
            const float required = m_ForceExpand[axis] ? std::max(inner, 0.0f) : std::min(inner, preferred);
            const float start = GetStartOffset(axis, required);
            if (m_ControlSize[axis])
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    // This total already contains padding and spacing, and comes from the last input step.
    const float total = axis == 0 ? preferredWidth() : preferredHeight();
    const float surplus = size - total;
    const bool expand = m_ForceExpand[axis] && surplus > 0 && !children.empty();
    // Size 400 with a total of 190 leaves 210, so three children get 70 more each. Without
    // expansion, or when space is short, the share is 0 and children are not shrunk.
    const float share = expand ? surplus / static_cast<float>(children.size()) : 0;
    float position = static_cast<float>(axis == 0 ? padding().left : padding().top);
    // Expanded children fill the container, so they start at the padding. Otherwise the block is
    // aligned as a whole, with padding taken off first because GetStartOffset adds it again.
    if (!expand)
        position =
            GetStartOffset(axis, total - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
    for (auto* child : children) {
        // This is the slot, not always the child's size: an uncontrolled child keeps its size and
        // is aligned within the slot.
        const float childSize = ChildSize(child, axis) + share;
        if (m_ControlSize[axis])
            SetChildAlongAxis(child, axis, position, childSize);
        else
            SetChildAlongAxis(child, axis, position + (childSize - child->sizeDelta()[axis]) * alignment);
        position += childSize + m_Spacing;
    }
}

}  // namespace engine
