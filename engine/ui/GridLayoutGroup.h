#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(const Vector2& value) { m_CellSize = value; }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(const Vector2& value) { m_Spacing = value; }
    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { m_StartCorner = value; }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { m_StartAxis = value; }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { m_Constraint = value; }
    // At least 1.
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int value) { m_ConstraintCount = value < 1 ? 1 : value; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // How many cells fit along an axis of the current rectangle (at least 1).
    int FittingCount(int axis) const;
    void SetCells(int axis);

    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing;
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
