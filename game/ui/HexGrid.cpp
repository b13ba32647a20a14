/*
 * Places the children of a honeycomb in one horizontal pass and leaves the content height in
 * `height`, which preferredHeight() then returns. The column count comes first, from the width; a
 * running column and row then walk the children in order, and the last row reached gives the
 * height.
 */
#include "game/ui/HexGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/world/GameObject.h"

namespace drennvale {

// A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing. With
// cells of 100, a gap of 10 and a width of 320 without padding, 330 / 110 gives 3.
int HexGrid::Columns(float width) const {
    const engine::RectOffset& pad = padding();
    const float pitch = spacing.x + cellSize;
    if (pitch <= 0) {
        // No pitch to divide the width by: the cells stack in one column.
        if (!m_ReportedPitch)
            engine::Log::Error(gameObject()->name(), ": honeycomb cell size plus spacing is ", pitch,
                               "; laid out in one column");
        return 1;
    }
    const float columns =
        std::floor((spacing.x + width - static_cast<float>(pad.left) - static_cast<float>(pad.right)) / pitch);
    return columns < 2 ? 1 : static_cast<int>(columns);
}

void HexGrid::SetLayoutHorizontal() {
    engine::RectTransform* rect = rectTransform();
    if (!rect) return;
    const engine::RectOffset& pad = padding();
    const float width = rect->rect().width;
    const float sx = spacing.x;
    const float sy = spacing.y;
    const float cw = cellSize;
    const float ch = cw * kHeightRatio;
    const std::vector<engine::RectTransform*>& children = rectChildren();
    const int n = static_cast<int>(children.size());
    const int columns = Columns(width);
    // Set after Columns() has read it, so a bad pitch is logged on the first pass only; a pass
    // with a positive pitch arms the message again.
    m_ReportedPitch = spacing.x + cellSize <= 0;

    // With fewer children than columns the width of the cells present is aligned, not that of a
    // full row.
    const float rowWidth = (cw + sx) * static_cast<float>(std::min(n, columns)) - sx;
    const float alignment = engine::HorizontalFraction(childAlignment());
    const float offset = (width - rowWidth) * alignment;

    int col = -1;
    int row = -1;
    for (engine::RectTransform* child : children) {
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetSizeDelta({cw, ch});
        ++col;
        const bool oddRow = row % 2 != 0;  // the starting row -1 counts as odd
        // With 3 columns the rows hold 3, 2, 3, 2 cells. With one column an odd row's limit is 0,
        // so every child starts a new row.
        if (col >= columns - (oddRow ? 1 : 0)) col = 0;
        if (col == 0) ++row;
        const float shift = row % 2 != 0 ? (cw + sx) * 0.5f : 0;
        // Cell 100, gap 10, no offset or padding: row 0 has centres at 50 and 160, and row 1
        // starts at 105, between them.
        const float x = shift + offset + cw * 0.5f + (cw + sx) * static_cast<float>(col) + static_cast<float>(pad.left);
        const float y = -(ch * 0.75f + sy) * static_cast<float>(row) - ch * 0.5f - static_cast<float>(pad.top);
        child->SetAnchoredPosition({x, y});
    }
    height = ch * 0.25f + (ch * 0.75f + sy) * static_cast<float>(row + 1) - sy + static_cast<float>(pad.top) +
             static_cast<float>(pad.bottom);
}

}  // namespace drennvale
