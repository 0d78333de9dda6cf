// Building both boards: which hexagon cells exist, their ids, heights and placement, the square layout.
#include <gtest/gtest.h>

#include <set>

#include "board/grid_creater.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"
#include "support/game_fixture.h"

namespace {

// Both bounds are inclusive, so a line holds highest - lowest + 1 cells, which is nine for every
// entry of the table.
struct LineRange {
    int x, lowest, highest;
};
// Entries must stay sorted by x from -3 upwards, because the placement test reads kLines[h] for
// the line x = h - 3. The bounds slide down as x grows since each step in x also lifts a cell by
// half a cell height.
constexpr LineRange kLines[] = {{-3, -1, 7}, {-2, -1, 7}, {-1, -2, 6}, {0, -2, 6},
                                {1, -3, 5},  {2, -3, 5},  {3, -4, 4}};

TEST(ChooseToShow, AcceptsExactlyNineCellsPerLineInTheirRange) {
    for (const auto& line : kLines) {
        int count = 0;
        // The scan runs well past both ends of the line, so a cell wrongly accepted far outside
        // the range is caught as well as one missing inside it.
        for (int y = -12; y <= 12; ++y) {
            bool inside = y >= line.lowest && y <= line.highest;
            EXPECT_EQ(GridCreater::ChooseToShow(line.x, y), inside) << "x=" << line.x << " y=" << y;
            count += inside;
        }
        EXPECT_EQ(count, 9);
    }
    // The lines just beyond the left and right edges must reject every y, which pins the board to
    // seven lines.
    for (int y = -12; y <= 12; ++y) {
        EXPECT_FALSE(GridCreater::ChooseToShow(-4, y));
        EXPECT_FALSE(GridCreater::ChooseToShow(4, y));
    }
}

TEST(ChooseToShow, NamedCorners) {
    EXPECT_TRUE(GridCreater::ChooseToShow(3, -4));
    // Both rejected cells lie one step outside their line: 5 is just above the top cell 4, and -2
    // is just below the bottom cell -1.
    EXPECT_FALSE(GridCreater::ChooseToShow(3, 5));
    EXPECT_FALSE(GridCreater::ChooseToShow(-3, -2));
}

class BoardBuild : public GameFixture {};

TEST_F(BoardBuild, HexagonCellsAreNumberedLineByLineFromTheBottom) {
    Launch();
    StartMode(GameMode::Hexagon);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    ASSERT_EQ(grids.HexagonGridList.size(), 63u);
    ASSERT_EQ(grids.HexagonGridDic.size(), 63u);
    for (const auto& line : kLines)
        for (int y = line.lowest; y <= line.highest; ++y) {
            HexagonGridType* cell = grids.HexCellAt(line.x, y);
            // A fatal assertion is needed here, because the checks below dereference the cell.
            ASSERT_NE(cell, nullptr);
            // Ids count upwards within a line and then move one line to the right. Cell (0, 2)
            // gets 9 * 3 + (2 + 2) = 31, and the ids run from 0 to 62.
            EXPECT_EQ(cell->GridID, 9 * (line.x + 3) + (y - line.lowest));
            // Virtual height counts in half cells, so a step in y adds 2 and a step in x adds 1.
            EXPECT_EQ(cell->VirtualPos, (engine::Vec2{float(line.x), float(2 * y + line.x + 3)}));
            EXPECT_EQ(cell->_Grid->name(), std::to_string(cell->GridID));
            EXPECT_EQ(cell->GridStatus, 0);
            EXPECT_EQ(cell->Number, -1);
            // Comparing addresses proves that the lookup returns the list element itself rather
            // than a copy, and that the list index equals GridID.
            EXPECT_EQ(&grids.HexagonGridList[static_cast<size_t>(cell->GridID)], cell);
        }
    EXPECT_EQ(grids.HexCellAt(0, -2)->VirtualPos, (engine::Vec2{0, -1}));
    EXPECT_EQ(grids.HexCellAt(3, 4)->VirtualPos, (engine::Vec2{3, 14}));
    EXPECT_EQ(grids.HexCellAt(-3, -1)->VirtualPos, (engine::Vec2{-3, -2}));
}

TEST_F(BoardBuild, HexagonPlacementLinesAndCeilings) {
    Launch();
    StartMode(GameMode::Hexagon);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    NormalGameController& controller = *NormalGameController::instance();
    constexpr float k = 0.525f;
    for (int h = 0; h < 7; ++h) {
        float x = float(h - 3);
        int top = kLines[h].highest;
        EXPECT_NEAR(grids.LinePosX[size_t(h)], x * 2.05f * k, 1e-4);
        // A line's position is the height of its top cell. For h = 6 that is (3 * 1.175 + 4 *
        // 2.35) * 0.525, about 6.786.
        EXPECT_NEAR(grids.LinePosY[size_t(h)], (x * 1.175f + float(top) * 2.35f) * k, 1e-4);
        // Empty board: every line's ceiling is its top cell.
        EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[size_t(h)], grids.LinePosY[size_t(h)], 1e-4);
    }
    EXPECT_NEAR(grids.LeftBorder, -3 * 2.05f * k, 1e-4);
    EXPECT_NEAR(grids.RightBorder, 3 * 2.05f * k, 1e-4);
    HexagonGridType* cell = grids.HexCellAt(1, 2);
    EXPECT_NEAR(cell->Position.x, 2.05f * k, 1e-4);
    EXPECT_NEAR(cell->Position.y, (1.175f + 2 * 2.35f) * k, 1e-4);
}

TEST_F(BoardBuild, SquareCellsRunDownEachLineFromTheTopLeft) {
    Launch();
    StartMode(GameMode::Rectangle);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    ASSERT_EQ(grids.GridList.size(), 63u);
    constexpr float k = 0.45f;
    for (const GridType& cell : grids.GridList) {
        // Despite its name, GetRowNum supplies the line that moves a cell along x, while
        // GetColumnNum supplies the step downwards.
        int line = GridType::GetRowNum(cell.GridID);
        int row = GridType::GetColumnNum(cell.GridID);
        EXPECT_NEAR(cell.Position.x, -3.5775f + float(line) * 2.65f * k, 1e-4);
        EXPECT_NEAR(cell.Position.y, 7.25f - float(row) * 2.65f * k, 1e-4);
        EXPECT_EQ(cell.GridStatus, 0);
    }
    EXPECT_NEAR(grids.LeftBorder, -3.5775f, 1e-4);
    // One step is 2.65 * 0.45 = 1.1925, so the last line sits at 3.5775 and the board is centred
    // on x = 0.
    EXPECT_NEAR(grids.RightBorder, -3.5775f + 6 * 2.65f * k, 1e-4);
    for (int line = 0; line < 7; ++line)
        EXPECT_NEAR(grids.LinePosY[size_t(line)], 7.25f, 1e-4);
}

TEST_F(BoardBuild, EmptyCellsShowTheBoardColourOfTheTheme) {
    struct Case {
        int theme;
        engine::Color board;
    };
    for (const Case& c : {Case{0, {212 / 255.f, 212 / 255.f, 212 / 255.f, 1}},
                          Case{1, {0x54 / 255.f, 0x56 / 255.f, 0x6D / 255.f, 1}}}) {
        Launch();
        // The theme is written between two launches, so the expected colours depend on the stored
        // value being picked up by the second one.
        eng().store().SetInt("CurrentTheme", c.theme);
        Launch();
        StartMode(GameMode::Hexagon);
        for (const auto& cell : NormalGridCreater::instance()->HexagonGridList) {
            EXPECT_EQ(cell._Grid->Get<engine::SpriteRenderer>()->color, c.board);
            // The board colour sits on the sprite of _Grid, while the cell's separate number
            // sprite must be fully transparent until the cell is filled.
            EXPECT_EQ(cell.GridSpriteRenderer->color.a, 0.0f);
            EXPECT_TRUE(cell.NumberText->text.empty());
        }
    }
}

}  // namespace
