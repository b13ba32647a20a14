/*
 * Lays out hex cells under a HexGrid and compares their positions, sizes and the reported height
 * with hand-worked numbers. `MakeGrid` builds a group with its cells, the test then changes what
 * it needs, and `Layout` forces the rebuild before anything is read. The last test builds its own
 * hierarchy instead and lets an engine step run the layout, so that the grid's height passes
 * through a fitter to a scroll view's content.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/HexGrid.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using drennvale::HexGrid;
using engine::RectTransform;
using engine::Vector2;

// Cells 100 wide (115.29412 high), 10 apart in a row, rows 86.47059 + 4 apart.
class HexGridTest : public engine::testing::UiTest {
protected:
    // Half of 115.29412. Cells are placed by their centres from the group's top-left corner with y
    // going up, so an unpadded first row lies at -kHalfHeight.
    static constexpr float kHalfHeight = 57.64706f;
    static constexpr float kPitch = 90.47059f;

    HexGrid* MakeGrid(float width, int children, engine::RectOffset padding = {}) {
        group = MakeRect("grid", canvasRect, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {width, 10});
        auto* grid = group->gameObject()->AddComponent<HexGrid>();
        grid->cellSize = 100;
        grid->spacing = {10, 4};
        grid->SetPadding(padding);
        // A test may call this more than once; without the clear, `cells[0]` would still be a cell
        // of the earlier group.
        cells.clear();
        for (int i = 0; i < children; ++i)
            cells.push_back(MakeRect("cell", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
        return grid;
    }
    void Layout() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group); }

    RectTransform* group = nullptr;
    std::vector<RectTransform*> cells;
    engine::LogCapture log;
};

// The padding leaves 320 of 330, exactly 3 * 100 + 2 * 10. Odd rows start half a pitch (55)
// further right, at 110, where a third cell would be centred on 330 and stick out, so they hold
// two. The last row has two because the cells run out.
TEST_F(HexGridTest, SevenCellsInThreeColumnsMakeRowsOfThreeTwoAndTwo) {
    HexGrid* grid = MakeGrid(330, 7, {5, 5, 7, 3});
    Layout();
    const Vector2 expected[] = {
        {55, -kHalfHeight - 7},
        {165, -kHalfHeight - 7},
        {275, -kHalfHeight - 7},
        {110, -kHalfHeight - 7 - kPitch},
        {220, -kHalfHeight - 7 - kPitch},
        {55, -kHalfHeight - 7 - 2 * kPitch},
        {165, -kHalfHeight - 7 - 2 * kPitch},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        engine::testing::ExpectNear(cells[i]->anchoredPosition(), expected[i]);
        // The cells were made with centred anchors and a size of 1 by 1, so these values can only
        // come from the layout.
        EXPECT_EQ(cells[i]->anchorMin(), Vector2(0, 1));
        EXPECT_EQ(cells[i]->anchorMax(), Vector2(0, 1));
        EXPECT_NEAR(cells[i]->rect().width, 100, 1e-4f);
        EXPECT_NEAR(cells[i]->rect().height, 115.29412f, 1e-3f);
    }
    // A quarter cell, three row pitches less one gap, and the vertical padding.
    EXPECT_NEAR(grid->height, 28.82353f + 3 * kPitch - 4 + 10, 1e-3f);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), grid->height);
}

TEST_F(HexGridTest, AGroupTooNarrowForTwoCellsZigZagsInOneColumn) {
    // Two cells need 210, more than 150. The single column still shifts odd rows by 55, so the
    // middle cell is centred on 105 and reaches to 155, past the group's edge.
    HexGrid* grid = MakeGrid(150, 3);
    Layout();
    EXPECT_EQ(grid->Columns(150), 1);
    const float xs[] = {50, 105, 50};
    for (size_t i = 0; i < cells.size(); ++i)
        engine::testing::ExpectNear(cells[i]->anchoredPosition(),
                                    {xs[i], -kHalfHeight - kPitch * static_cast<float>(i)});
}

TEST_F(HexGridTest, CentredFewerCellsThanColumnsCentreOnThoseCells) {
    struct Case {
        engine::TextAnchor alignment;
        float firstX;
    };
    // Centred, two cells take 210 of the inner 320, and half of the remaining 110 goes in front: 5
    // + 55 + 50 = 115. The vertical part of the alignment leaves y as it is.
    const Case cases[] = {{engine::TextAnchor::UpperCenter, 115},
                          {engine::TextAnchor::LowerCenter, 115},
                          {engine::TextAnchor::MiddleRight, 175},
                          {engine::TextAnchor::UpperLeft, 55}};
    for (const Case& c : cases) {
        HexGrid* grid = MakeGrid(330, 2, {5, 5, 0, 0});
        grid->SetChildAlignment(c.alignment);
        Layout();
        engine::testing::ExpectNear(cells[0]->anchoredPosition(), {c.firstX, -kHalfHeight});
        engine::testing::ExpectNear(cells[1]->anchoredPosition(), {c.firstX + 110, -kHalfHeight});
        group->gameObject()->SetActive(false);
    }
}

TEST_F(HexGridTest, ANonPositivePitchLaysOutOneColumnAndSaysSoOnce) {
    HexGrid* grid = MakeGrid(330, 3);
    grid->cellSize = 0;
    grid->spacing = {0, 0};
    Layout();
    // The second pass repeats the bad pitch, which must not log a second error.
    Layout();
    EXPECT_EQ(grid->Columns(330), 1);
    EXPECT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
    for (RectTransform* cell : cells) EXPECT_FLOAT_EQ(cell->anchoredPosition().x, 0);
}

TEST_F(HexGridTest, ItsHeightSizesAScrollViewsContentThroughAFitter) {
    RectTransform* view = MakeRect("view", canvasRect, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {330, 300});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* content = MakeRect("content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    scroll->SetViewport(view);
    scroll->SetContent(content);
    auto* grid = content->gameObject()->AddComponent<HexGrid>();
    grid->cellSize = 100;
    grid->spacing = {10, 4};
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // Nine cells fall into rows of 3, 2, 3 and 1, so the height is 28.82353 + 4 * 90.47059 - 4,
    // about 386.7.
    for (int i = 0; i < 9; ++i) MakeRect("cell", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    engine.Step(0.02f);
    // Taller than the view's 300, so the content really has something to scroll.
    ASSERT_GT(grid->height, 300);
    EXPECT_NEAR(content->rect().height, grid->height, 1e-3f);
}

}  // namespace
