#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace drennvale {

// Lays its children out as a honeycomb: full rows alternate with rows of one cell fewer shifted by half a
// pitch, rows interlocking three quarters of a cell height apart. Reports the height it needs, so a
// content size fitter can size a scroll view's content by it.
class HexGrid : public engine::LayoutGroup {
public:
    // The cell height over its width, as the art was authored.
    static constexpr float kHeightRatio = 1.1529412f;

    float cellSize = 100;
    // x: gap between the cells of a row; y: added to the row pitch.
    engine::Vector2 spacing;
    // The content height of the last horizontal pass.
    float height = 0;

    // The whole layout.
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutVertical() override {}
    float preferredHeight() const override { return height; }

    // How many cells the widest row holds in a group of that inner width (at least 1).
    int Columns(float width) const;

private:
    bool m_ReportedPitch = false;
};

}  // namespace drennvale
