// Merge passes on both boards: which group merges, where, the score, chains, nines, bombs and gravity.
#include <gtest/gtest.h>

#include <vector>

#include "app/state_dump.h"
#include "board/cell_look.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/score_manager.h"

namespace {

class Merge : public GameFixture {
  protected:
    void StartBoard(GameMode mode) {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        StartMode(mode);
        Step(30);  // the first piece grows in
        grids = NormalGridCreater::instance();
        controller = NormalGameController::instance();
    }
    HexagonGridType* Hex(int x, int y) { return grids->HexCellAt(x, y); }
    GridType* Rect(int line, int row) { return &grids->GridList[size_t(GridType::GetID(line, row))]; }
    template <class Cell>
    static void Put(Cell* cell, int number) {
        PutNumber(cell->GridID, number);
    }
    // Runs a pass as a placement would and lets the chain play out.
    void RunHexPass(std::vector<HexagonGridType*> placed) {
        controller->Playback().useTool = false;
        controller->Playback().ContinuousTimes = 0;
        controller->Playback().AutoUpdateGridStatus(&placed);
        Settle();
    }
    void RunRectPass(std::vector<GridType*> placed) {
        controller->Playback().useTool = false;
        controller->Playback().ContinuousTimes = 0;
        controller->Playback().AutoUpdateRectGridStatus(&placed);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Step(1);
        Step(30);
    }
    int Score() const { return ScoreManager::instance()->CurrentScore; }

    NormalGridCreater* grids = nullptr;
    NormalGameController* controller = nullptr;
};

TEST_F(Merge, ThreeFoursInALineMergeIntoTheHighest) {
    StartBoard(GameMode::Hexagon);
    Put(Hex(0, 6), 4);
    Put(Hex(0, 5), 4);
    Put(Hex(0, 4), 4);
    RunHexPass({Hex(0, 4)});
    EXPECT_EQ(Hex(0, 6)->Number, 5);
    EXPECT_EQ(Hex(0, 6)->NumberText->text, "5");
    EXPECT_EQ(Hex(0, 5)->GridStatus, 0);
    EXPECT_EQ(Hex(0, 4)->GridStatus, 0);
    EXPECT_EQ(Score(), 12);
    EXPECT_EQ(controller->NumberCap(), 6);  // a 5 made at cap 5
    EXPECT_EQ(eng().store().GetInt("HexCurrLimitation"), 6);
    EXPECT_TRUE(GameInputFree());
}

TEST_F(Merge, TwoEqualCellsDoNotMerge) {
    StartBoard(GameMode::Hexagon);
    Put(Hex(0, 6), 2);
    Put(Hex(0, 5), 2);
    Put(Hex(1, 5), 3);
    RunHexPass({Hex(0, 5)});
    EXPECT_EQ(Hex(0, 6)->Number, 2);
    EXPECT_EQ(Hex(0, 5)->Number, 2);
    EXPECT_EQ(Score(), 0);
}

TEST_F(Merge, LowestGroupMergesFirstAndTheSecondScoresDouble) {
    StartBoard(GameMode::Hexagon);
    // Two separate vertical groups of 2s: line -3 reaches lower (y 5) than line 3 (y 2 is higher on screen).
    for (int y : {7, 6, 5})
        Put(Hex(-3, y), 2);
    for (int y : {4, 3, 2})
        Put(Hex(3, y), 2);
    std::vector<HexagonGridType*> all = {Hex(-3, 5), Hex(3, 2)};
    // Line -3's lowest cell has VirtualPos height 2*5-3+3 = 10, line 3's 2*2+3+3 = 10: same height, left
    // first.
    RunHexPass(all);
    EXPECT_EQ(Hex(-3, 7)->Number, 3);
    EXPECT_EQ(Hex(3, 4)->Number, 3);
    EXPECT_EQ(Score(), 1 * 6 + 2 * 6);
}

TEST_F(Merge, ChainIntoATouchingPairScoresTwice) {
    StartBoard(GameMode::Hexagon);
    Put(Hex(0, 6), 2);
    Put(Hex(0, 5), 2);
    Put(Hex(0, 4), 2);
    Put(Hex(-1, 6), 3);  // left-down neighbour of (0, 6)
    Put(Hex(1, 5), 3);   // right-down neighbour of (0, 6)
    RunHexPass({Hex(0, 4)});
    EXPECT_EQ(Score(), 1 * 3 * 2 + 2 * 3 * 3);
    int fours = 0;
    for (auto& c : grids->HexagonGridList)
        fours += c.Number == 4;
    EXPECT_EQ(fours, 1);
}

TEST_F(Merge, NinesMakeABombThatClearsAZigZagBand) {
    StartBoard(GameMode::Hexagon);
    SetCap(*controller, 10);
    for (int y : {6, 5, 4})
        Put(Hex(0, y), 9);
    // Cells in the band of the bomb's height (VirtualPos 15 at (0, 6)) and one outside it.
    Put(Hex(-1, 6), 1);  // height 14
    Put(Hex(1, 5), 1);   // height 14
    Put(Hex(-2, 7), 2);  // height 15
    Put(Hex(-3, 7), 3);  // height 14
    Put(Hex(-3, 6), 5);  // height 12: stays, and slides up after the clearing
    RunHexPass({Hex(0, 4)});
    EXPECT_EQ(Hex(0, 6)->GridStatus, 0);
    EXPECT_EQ(Hex(-1, 6)->GridStatus, 0);
    EXPECT_EQ(Hex(1, 5)->GridStatus, 0);
    EXPECT_EQ(Hex(-2, 7)->GridStatus, 0);
    EXPECT_EQ(Hex(-3, 7)->Number, 5);  // gravity closed the gap
    EXPECT_EQ(Hex(-3, 6)->GridStatus, 0);
    EXPECT_EQ(controller->NumberCap(), 10);
    EXPECT_EQ(Score(), 3 * 9);
}

TEST_F(Merge, ABombNeverRaisesTheCapPastTen) {
    StartBoard(GameMode::Hexagon);
    SetCap(*controller, 9);  // a restored game can hold nines under a lower cap
    for (int y : {6, 5, 4})
        Put(Hex(0, y), 9);
    RunHexPass({Hex(0, 4)});
    EXPECT_EQ(controller->NumberCap(), 10);
    EXPECT_EQ(eng().store().GetInt("HexCurrLimitation"), 10);
}

TEST_F(Merge, GravityKeepsTheOrderOfALine) {
    StartBoard(GameMode::Hexagon);
    Put(Hex(2, 5), 1);
    Put(Hex(2, 3), 2);
    Put(Hex(2, 2), 3);
    std::vector<HexagonGridType*> none;
    controller->Playback().useTool = false;
    controller->Playback().ContinuousTimes = 0;
    controller->Playback().AutoUpdateGridStatus(&none);
    EXPECT_TRUE(controller->Playback().NeedToMoveGrid);
    EXPECT_EQ(Hex(2, 5)->Number, 1);
    EXPECT_EQ(Hex(2, 4)->Number, 2);
    EXPECT_EQ(Hex(2, 3)->Number, 3);
    EXPECT_EQ(Hex(2, 2)->GridStatus, 0);
    Step(20);
    EXPECT_EQ(Hex(2, 4)->NumberText->text, "2");
    Settle();
    controller->Playback().AutoUpdateGridStatus(&none);
    EXPECT_FALSE(controller->Playback().NeedToMoveGrid);
}

TEST_F(Merge, SquareGroupsRightmostLowestFirstIntoTheTopLeft) {
    StartBoard(GameMode::Rectangle);
    // Two L groups of 3s, both reaching row 1; the right one (lines 4-5) merges first.
    Put(Rect(0, 0), 3);
    Put(Rect(0, 1), 3);
    Put(Rect(1, 0), 3);
    Put(Rect(4, 0), 3);
    Put(Rect(5, 0), 3);
    Put(Rect(5, 1), 3);
    RunRectPass({Rect(0, 1), Rect(5, 1)});
    EXPECT_EQ(Rect(4, 0)->Number, 4);  // top row, leftmost of its group
    EXPECT_EQ(Rect(0, 0)->Number, 4);
    EXPECT_EQ(Score(), 1 * 9 + 2 * 9);
}

TEST_F(Merge, SquareBombClearsItsRowAndTheOneBelow) {
    StartBoard(GameMode::Rectangle);
    SetCap(*controller, 10);
    for (int line : {2, 3, 4})
        Put(Rect(line, 0), 9);
    for (int line : {0, 6}) {
        Put(Rect(line, 0), 1);
        Put(Rect(line, 1), 2);
        Put(Rect(line, 2), 7);
    }
    RunRectPass({Rect(3, 0)});
    for (int line = 0; line < 7; ++line)
        EXPECT_NE(Rect(line, 0)->Number, 10) << line;
    EXPECT_EQ(Rect(0, 0)->Number, 7);  // rows 0 and 1 cleared, the 7 slid up
    EXPECT_EQ(Rect(6, 0)->Number, 7);
    EXPECT_EQ(Rect(0, 1)->GridStatus, 0);
}

TEST_F(Merge, SquareBombOnTheLastRowClearsOnlyThatRow) {
    StartBoard(GameMode::Rectangle);
    SetCap(*controller, 10);
    for (int line = 0; line < 7; ++line)
        for (int row = 0; row < 8; ++row)
            Put(Rect(line, row), 1 + (line + row) % 2 * 4);  // no groups
    for (int line : {0, 1, 2})
        Put(Rect(line, 8), 9);
    Put(Rect(5, 8), 8);
    RunRectPass({Rect(2, 8)});
    EXPECT_EQ(Rect(5, 8)->GridStatus, 0);
    EXPECT_EQ(Rect(5, 7)->GridStatus, 1);
}

}  // namespace
