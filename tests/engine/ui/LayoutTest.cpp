/*
 * Checks where layout groups put their children and how large they make them. Each test builds a
 * container with a group, adds children, then runs layout either directly through LayoutRebuilder
 * or as part of an engine step. Results are read as bottom-left corners in screen pixels, and
 * since the container starts at (0, 0), they are also offsets inside it. Rows are laid out from
 * the top, so y values count down from the container's height.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::ExpectNear;

namespace {

class LayoutTest : public engine::testing::UiTest {
protected:
    // A container whose bottom-left corner is at screen (0, 0), 600 x 400.
    RectTransform* MakeContainer() {
        return MakeRect("container", canvasRect, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 400});
    }
    // The corner array starts at the bottom-left, so index 0 is the one needed.
    Vector2 BottomLeft(RectTransform* rect) { return rect->worldCorners()[0].xy(); }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenBySpacingAndPadding) {
    RectTransform* row = MakeContainer();
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The first value is the left padding and the third the top: child "a" starts at x = 5 and its
    // top lies 10 below the container's.
    group->SetPadding({5, 0, 10, 0});
    group->SetSpacing(10);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = MakeRect("a", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransform* b = MakeRect("b", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 50});
    RectTransform* hidden = MakeRect("hidden", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {999, 50});
    // The inactive child takes neither width nor spacing. So b starts at 5 + 100 + 10 = 115 and c
    // at 115 + 80 + 10 = 205, as if it were not there.
    hidden->gameObject()->SetActive(false);
    RectTransform* c = MakeRect("c", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 50});

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    ExpectNear(BottomLeft(a), {5, 400 - 10 - 50});
    ExpectNear(BottomLeft(b), {115, 340});
    ExpectNear(BottomLeft(c), {205, 340});
    EXPECT_FLOAT_EQ(group->preferredWidth(), 5 + 100 + 10 + 80 + 10 + 60);

    // Each frame's layout pass picks up changes; expanding spreads the spare width equally.
    group->SetChildForceExpandWidth(true);
    group->SetChildControlWidth(true);
    engine.Step(0.02f);
    // The preferred width is 265, which leaves 335 of 600 to share. Each of the three visible
    // children gains about 111.67, so a grows from 100 to about 211.67 and c ends at the right
    // edge.
    EXPECT_FLOAT_EQ(a->rect().width, 100 + (600 - 265) / 3.0f);
    ExpectNear(BottomLeft(c), {600 - c->rect().width, 340}, 1e-2f);
}

TEST_F(LayoutTest, VerticalGroupWithFitterSizesItsContent) {
    // Anchor and pivot sit at the top-left corner, so when the fitter changes the height, the top
    // edge stays at y = 2000 and the column grows downwards.
    RectTransform* column = MakeRect("column", canvasRect, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 10});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) MakeRect("row", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 100});

    engine.Step(0.02f);
    // The fitter replaces the starting height of 10 with three rows of 100 and two gaps of 4. The
    // last row therefore ends at 2000 - 308 = 1692.
    EXPECT_FLOAT_EQ(column->rect().height, 3 * 100 + 2 * 4);
    RectTransform* last = static_cast<RectTransform*>(column->GetChild(2));
    ExpectNear(BottomLeft(last), {0, 2000 - 308});
    EXPECT_FLOAT_EQ(last->rect().width, 300);  // controlled and expanded across
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumnCount) {
    RectTransform* grid = MakeContainer();
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 20});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Create("cell", grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The first row's bottom is at 400 - 50 = 350, and each further row is 50 + 20 = 70 lower:
    // 280, then 210. Five cells in two columns need three rows, with cell 4 alone in the last.
    ExpectNear(BottomLeft(cells[0]), {0, 350});
    ExpectNear(BottomLeft(cells[1]), {110, 350});
    ExpectNear(BottomLeft(cells[2]), {0, 280});
    ExpectNear(BottomLeft(cells[4]), {0, 210});
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 3 * 50 + 2 * 20);
    // The cells were created without a size, so this size comes from the layout.
    EXPECT_EQ(cells[3]->rect().size(), Vector2(100, 50));
}

TEST_F(LayoutTest, GridOfVanishingCellsPutsEveryChildInOneRow) {
    // So many cells fit a row that the count is past the int range.
    RectTransform* grid = MakeContainer();
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // 600 / 1e-30 is about 6e32 columns. Converting a float that large to int is undefined in C++,
    // so the count has to be limited while it is still a float. The cells are too small to shift
    // one another measurably, and every corner lands on the container's top-left.
    layout->SetCellSize({1e-30f, 1e-30f});
    layout->SetSpacing({0, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(RectTransform::Create("cell", grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    for (RectTransform* cell : cells) ExpectNear(BottomLeft(cell), {0, 400});
}

}  // namespace
