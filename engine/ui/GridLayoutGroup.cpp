/*
 * Sizes and places children in a grid of equal cells. The input methods turn the child count into
 * columns and rows and report the preferred size; SetCells later works the counts out again from
 * the actual rectangle and positions the children along one axis per call. Both rely on the child
 * list collected by the horizontal input step, so that step must run first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// No a + b - 1: b may be as large as an int goes.
int CeilDiv(int a, int b) { return b <= 0 ? a : a / b + (a % b > 0 ? 1 : 0); }
}  // namespace

int GridLayoutGroup::FittingCount(int axis) const {
    const RectTransform* self = rectTransform();
    const float size = self ? (axis == 0 ? self->rect().width : self->rect().height) : 0;
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // A row of n cells has n - 1 gaps, so one extra spacing is added to the free size to make it
    // divide evenly by the pitch. Width 320 with cells of 100, spacing 10 and no padding gives 330
    // / 110 = 3. The 0.001 keeps float error from turning an exact fit into one cell fewer.
    const float pitch = m_CellSize[axis] + m_Spacing[axis];
    // Also keeps the division below from a zero or negative divisor.
    if (pitch <= 0) return 1;
    return std::max(1, Mathf::FloorToInt((size - pad + m_Spacing[axis] + 0.001f) / pitch));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int columns;
    // A flexible grid asks for a nearly square shape here, without looking at its width: 10
    // children give ceil(3.16) = 4 columns.
    if (m_Constraint == Constraint::FixedColumnCount)
        columns = m_ConstraintCount;
    else if (m_Constraint == Constraint::FixedRowCount)
        columns = CeilDiv(n, m_ConstraintCount);
    else
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    // With no children the count can be 0; the grid then still asks for one cell plus padding.
    columns = std::max(columns, 1);
    SetLayoutInputForAxis(static_cast<float>(padding().horizontal()) +
                              (m_CellSize.x + m_Spacing.x) * static_cast<float>(columns) - m_Spacing.x,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int rows;
    // Flexible rows depend on the width the rectangle has at this moment, so a later width change
    // is not reflected until the inputs are calculated again.
    if (m_Constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(n, m_ConstraintCount);
    else if (m_Constraint == Constraint::FixedRowCount)
        rows = m_ConstraintCount;
    else
        rows = CeilDiv(n, FittingCount(0));
    rows = std::max(rows, 1);
    SetLayoutInputForAxis(static_cast<float>(padding().vertical()) +
                              (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y,
                          1);
}

void GridLayoutGroup::SetCells(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    // From here n is at least 1, which keeps perLine above zero and the upper bounds of the clamps
    // at 1 or more.
    if (n == 0) return;
    int countX = FittingCount(0);
    int countY = FittingCount(1);
    if (m_Constraint == Constraint::FixedColumnCount) {
        countX = m_ConstraintCount;
        countY = CeilDiv(n, countX);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        countY = m_ConstraintCount;
        countX = CeilDiv(n, countY);
    }
    const bool byRows = m_StartAxis == Axis::Horizontal;
    const int perLine = byRows ? countX : countY;
    // Trims the counts to the cells in use, so that alignment works on the occupied block: 3
    // children in a row with room for 5 give actualX = 3 and actualY = 1.
    const int actualX = byRows ? std::clamp(countX, 1, n) : std::clamp(countX, 1, CeilDiv(n, perLine));
    const int actualY = byRows ? std::clamp(countY, 1, CeilDiv(n, perLine)) : std::clamp(countY, 1, n);
    const float required =
        axis == 0 ? static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x
                  : static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y;
    const float start = GetStartOffset(axis, required);
    const bool fromRight = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    const bool fromBottom = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // Filling by rows with perLine = 3, child 4 lands at x = 1, y = 1; filling by columns
        // swaps the two formulas.
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // Mirrors within the occupied block, so with 3 columns x = 0 becomes 2.
        if (fromRight) x = actualX - 1 - x;
        if (fromBottom) y = actualY - 1 - y;
        const int cell = axis == 0 ? x : y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], axis,
                          start + (m_CellSize[axis] + m_Spacing[axis]) * static_cast<float>(cell), m_CellSize[axis]);
    }
}

}  // namespace engine
