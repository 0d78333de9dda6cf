// Drag ceilings per line and the boundary strips that join equal neighbours.
#include <gtest/gtest.h>

#include "board/cell_look.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"
#include "support/game_fixture.h"

namespace {

class Upkeep : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }
    // Fills a cell directly, without playing a move, so each test has to call the matching Upkeep
    // update before it reads ceilings or strips. The cell must not be null.
    static void Put(HexagonGridType* cell, int number) {
        cell->GridStatus = 1;
        cell->Number = number;
        ShowCellLook(*cell);
    }
};

TEST_F(Upkeep, HexagonCeilingIsTheFirstFreeCellOrBelowAFullLine) {
    StartMode(GameMode::Hexagon);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    NormalGameController& controller = *NormalGameController::instance();
    // Filling goes from the top down, leaving y = 4 as the first free cell of the leftmost line.
    for (int y = 7; y >= 5; --y)
        Put(grids.HexCellAt(-3, y), 2);
    // All nine cells of the rightmost line are taken, so no free cell is left to supply its
    // ceiling.
    for (int y = 4; y >= -4; --y)
        Put(grids.HexCellAt(3, y), 2);
    controller.Upkeep().UpdateLimitationPosys();
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[0], grids.HexCellAt(-3, 4)->Position.y, 1e-4);
    // A full line's ceiling lies one cell height under its bottom cell, 2.35 * 0.525 = 1.23375,
    // which here gives about -3.084 - 1.234 = -4.318.
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[6], grids.HexCellAt(3, -4)->Position.y - 1.23375f,
                1e-4);
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[3], grids.HexCellAt(0, 6)->Position.y, 1e-4);
}

TEST_F(Upkeep, SquareCeilingOfAFullLineLiesBelowItsBottomCell) {
    StartMode(GameMode::Rectangle);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    NormalGameController& controller = *NormalGameController::instance();
    // Only the status is set and no number is given, so the ceiling has to follow from occupancy
    // alone.
    for (int row = 0; row < 9; ++row)
        grids.GridList[size_t(GridType::GetID(4, row))].GridStatus = 1;
    grids.GridList[size_t(GridType::GetID(1, 0))].GridStatus = 1;
    controller.Upkeep().UpdateRectLimitationPosys();
    // The offset is one square step, 2.65 * 0.45 = 1.1925. The bottom cell is at 7.25 - 8 * 1.1925
    // = -2.29, so the ceiling is -3.4825.
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[4],
                grids.GridList[size_t(GridType::GetID(4, 8))].Position.y - 1.1925f, 1e-4);
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[1],
                grids.GridList[size_t(GridType::GetID(1, 1))].Position.y, 1e-4);
    EXPECT_NEAR(controller.Upkeep().currLimitationPosYs[0], 7.25f, 1e-4);
}

TEST_F(Upkeep, EqualNeighboursShowStripsOnTheirSharedSideFromBothCells) {
    StartMode(GameMode::Hexagon);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    HexagonGridType* a = grids.HexCellAt(0, 2);
    HexagonGridType* b = grids.HexCellAt(0, 3);  // a's Up
    HexagonGridType* c = grids.HexCellAt(1, 2);  // a's RightUp, another number
    Put(a, 4);
    Put(b, 4);
    Put(c, 5);
    NormalGameController::instance()->Upkeep().UpdateGridBoundarys();
    const size_t up = size_t(BoundaryDirection::Up), down = size_t(BoundaryDirection::Down);
    EXPECT_TRUE(a->BoundaryRenderers[up]->visible);
    EXPECT_TRUE(b->BoundaryRenderers[down]->visible);
    // The strip takes the palette colour at index number - 1, so 4 reads entry 3.
    EXPECT_EQ(a->BoundaryRenderers[up]->color, GlobalValue::GridSpriteColors[3]);
    // The differing pair 4 and 5 is checked from both cells, since each one owns its own strip on
    // the shared side.
    EXPECT_FALSE(a->BoundaryRenderers[size_t(BoundaryDirection::RightUp)]->visible);
    EXPECT_FALSE(c->BoundaryRenderers[size_t(BoundaryDirection::LeftDown)]->visible);
    Put(a, 9);
    Put(b, 9);
    NormalGameController::instance()->Upkeep().UpdateGridBoundarys();
    // Nine is the exception to the palette lookup and is expected in its own boundary colour.
    EXPECT_EQ(a->BoundaryRenderers[up]->color, GlobalValue::NineBoundaryColor);
}

TEST_F(Upkeep, StripsAtTheBoardEdgeAreLeftAlone) {
    StartMode(GameMode::Hexagon);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    HexagonGridType* corner = grids.HexCellAt(-3, 7);
    Put(corner, 1);
    // The corner cell has no neighbour to its upper left, as that would lie on line x = -4.
    engine::SpriteRenderer* outer = corner->BoundaryRenderers[size_t(BoundaryDirection::LeftUp)];
    // Switching the strip on by hand makes an untouched strip distinguishable from one the update
    // has hidden.
    outer->visible = true;
    NormalGameController::instance()->Upkeep().UpdateGridBoundarys();
    EXPECT_TRUE(outer->visible);
    // Number keeps its value 1 here, so the hiding must come from the status, and it reaches even
    // the strips without a neighbour.
    corner->GridStatus = 0;
    NormalGameController::instance()->Upkeep().UpdateGridBoundarys();
    EXPECT_FALSE(outer->visible);  // a free cell hides all its strips
}

}  // namespace
