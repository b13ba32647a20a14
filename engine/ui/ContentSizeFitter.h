#pragma once
#include "engine/ui/LayoutElement.h"
#include "engine/world/Component.h"

namespace engine {

// Sizes its own rectangle to the preferred size reported by the layout elements on its object (a
// scroll view's content sized by its layout group).
class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    // Headless there are no minimum sizes: MinSize fits the preferred size as well.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_Fit[0]; }
    void SetHorizontalFit(FitMode mode) { m_Fit[0] = mode; }
    FitMode verticalFit() const { return m_Fit[1]; }
    void SetVerticalFit(FitMode mode) { m_Fit[1] = mode; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool isSelfController() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
