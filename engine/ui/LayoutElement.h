#pragma once
#include "engine/world/Component.h"

namespace engine {

class RectTransform;

// Something that reports the size it would like to have to the layout pass.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Negative: no preference (the element's current size is used).
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

// Something that places or sizes rectangles in the layout pass. Inputs are computed children first;
// placement runs parents first, and at one depth self-sizing controllers before groups.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

// Overrides the preferred size of its object or takes it out of its parent's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool value) { m_IgnoreLayout = value; }
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value) { m_PreferredWidth = value; }
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value) { m_PreferredHeight = value; }

private:
    bool m_IgnoreLayout = false;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
};

class LayoutUtility {
public:
    // The preferred size along an axis (0 horizontal, 1 vertical): the largest preference among the
    // enabled layout elements on the object, else its current rectangle size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    // Whether the object takes part in its parent's layout (active, not ignoring layout).
    static bool TakesPartInLayout(const RectTransform* rect);
};

}  // namespace engine
