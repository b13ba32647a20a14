#pragma once
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/world/Component.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the containers that place their children. The layout pass (each frame after LateUpdate,
// or LayoutRebuilder::ForceRebuildLayoutImmediate) asks for the inputs children first, then places
// parents first. Placed children are anchored to the container's top-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& value) { m_Padding = value; }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { m_ChildAlignment = value; }

    // The children taking part, as of the last horizontal input pass.
    const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }
    RectTransform* rectTransform() const;

    // The base collects rectChildren; derived groups call it first.
    void CalculateLayoutInputHorizontal() override;
    float preferredWidth() const override { return m_Preferred[0]; }
    float preferredHeight() const override { return m_Preferred[1]; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetLayoutInputForAxis(float preferred, int axis) { m_Preferred[axis] = preferred; }
    // Where a block of `requiredSpaceWithoutPadding` starts along the axis under the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 start (left or top) .. 1 end.
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `position` from the container's left (axis 0) or top (axis 1) edge.
    void SetChildAlongAxis(RectTransform* child, int axis, float position, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float position) const;

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_RectChildren;
    float m_Preferred[2] = {-1, -1};
};

// Children in a row or a column with a gap between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float value) { m_Spacing = value; }
    // The children share the space left over along the axis (grown, or spread when not controlled).
    bool childForceExpandWidth() const { return m_ForceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { m_ForceExpand[0] = value; }
    bool childForceExpandHeight() const { return m_ForceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { m_ForceExpand[1] = value; }
    // The group sets the children's size (to their preferred size, plus any expansion).
    bool childControlWidth() const { return m_ControlSize[0]; }
    void SetChildControlWidth(bool value) { m_ControlSize[0] = value; }
    bool childControlHeight() const { return m_ControlSize[1]; }
    void SetChildControlHeight(bool value) { m_ControlSize[1] = value; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    float ChildSize(RectTransform* child, int axis) const;

    float m_Spacing = 0;
    bool m_ForceExpand[2] = {true, true};
    bool m_ControlSize[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
