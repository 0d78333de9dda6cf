// Both boards' tables: cells, neighbours, tie-break ranks, bands, pieces in their turns, the no-move test
// and the piece numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/rules_random.h"
#include "rules/piece_creator.h"
#include "support/rules_text.h"

namespace {

using rules::Board;
using rules_text::Cell;
using rules_text::CellName;

std::string Names(Board board, const int8_t* cells, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && cells[i] != rules::kNoCell; ++i)
        out += (out.empty() ? "" : " ") + CellName(board, cells[i]);
    return out;
}

TEST(Geometry, CellsAreTheSavedGamesOrderOnBothBoards) {
    const rules::Geometry& hex = rules::GeometryOf(Board::Hexagon);
    // Hexagon ids run up each line from its lowest cell; square ids down each line from the top.
    EXPECT_EQ(Cell(Board::Hexagon, 0, 0), 8);
    EXPECT_EQ(Cell(Board::Hexagon, 6, 8), 54);
    EXPECT_EQ(Cell(Board::Square, 0, 0), 0);
    EXPECT_EQ(Cell(Board::Square, 6, 8), 62);
    // Heights in half-cell steps: the lowest cell of the middle line, the top of the right line, the
    // lowest of the left line.
    EXPECT_EQ(hex.height[27], -1 + 0);
    EXPECT_EQ(hex.height[62] - 3, 14 - 3);
    EXPECT_EQ(hex.height[0], -2 + 0);
    EXPECT_EQ(rules::CellAt(rules::TraitsOf(Board::Hexagon), 6, -4), 54);
    EXPECT_EQ(rules::CellAt(rules::TraitsOf(Board::Hexagon), 6, 5), rules::kNoCell);
    EXPECT_EQ(rules::CellAt(rules::TraitsOf(Board::Hexagon), 0, -2), rules::kNoCell);
}

TEST(Geometry, NeighboursInTheirFixedOrder) {
    struct Case {
        Board board;
        int line, depth;
        const char* neighbours;  // in direction order, "-" for none
    };
    const Case cases[] = {
        {Board::Hexagon, 3, 4,
         "2.4 2.3 3.3 4.3 4.4 3.5"},  // left-down, left-up, up, right-up, right-down, down
        {Board::Hexagon, 0, 0, "- - - 1.0 1.1 0.1"},
        {Board::Hexagon, 6, 8, "- 5.8 6.7 - - -"},
        {Board::Square, 3, 4, "2.4 3.3 4.4 3.5"},  // left, up, right, down
        {Board::Square, 0, 0, "- - 1.0 0.1"},
    };
    for (const Case& c : cases) {
        const rules::Geometry& g = rules::GeometryOf(c.board);
        std::string out;
        for (int d = 0; d < g.directions; ++d) {
            int n = g.neighbour[static_cast<size_t>(Cell(c.board, c.line, c.depth))][static_cast<size_t>(d)];
            out += (d ? " " : "") + (n == rules::kNoCell ? std::string("-") : CellName(c.board, n));
        }
        EXPECT_EQ(out, c.neighbours) << c.line << "." << c.depth;
    }
}

TEST(Geometry, TieBreaksMirrorEachOther) {
    const rules::Geometry& hex = rules::GeometryOf(Board::Hexagon);
    const rules::Geometry& sq = rules::GeometryOf(Board::Square);
    auto firstBy = [](const std::array<int8_t, rules::kCells>& rank) {
        return static_cast<int>(std::min_element(rank.begin(), rank.end()) - rank.begin());
    };
    // Which cell starts a merge: the lowest; level cells go left on the hexagon board, right on the square.
    EXPECT_EQ(CellName(Board::Hexagon, firstBy(hex.chosenRank)), "0.8");
    EXPECT_EQ(CellName(Board::Square, firstBy(sq.chosenRank)), "6.8");
    EXPECT_LT(hex.chosenRank[static_cast<size_t>(Cell(Board::Hexagon, 0, 2))],
              hex.chosenRank[static_cast<size_t>(Cell(Board::Hexagon, 6, 2))]);
    // Where a group merges: the highest, level cells to the left on both.
    EXPECT_EQ(CellName(Board::Hexagon, firstBy(hex.finalRank)), "1.0");
    EXPECT_EQ(CellName(Board::Square, firstBy(sq.finalRank)), "0.0");
}

TEST(Geometry, BombBandsAndContinueCells) {
    const rules::Geometry& hex = rules::GeometryOf(Board::Hexagon);
    const rules::Geometry& sq = rules::GeometryOf(Board::Square);
    auto band = [](const rules::Geometry& g, Board b, int line, int depth) {
        return Names(b, g.band[static_cast<size_t>(Cell(b, line, depth))].data(), rules::kBandCells + 1);
    };
    EXPECT_EQ(band(hex, Board::Hexagon, 3, 0), "0.0 1.0 2.0 3.0 4.0 5.0 6.0");
    EXPECT_EQ(band(hex, Board::Hexagon, 3, 1), "0.1 0.0 1.1 2.1 2.0 3.1 4.1 4.0 5.1 6.1 6.0");
    EXPECT_EQ(band(sq, Board::Square, 2, 3), "0.3 0.4 1.3 1.4 2.3 2.4 3.3 3.4 4.3 4.4 5.3 5.4 6.3 6.4");
    EXPECT_EQ(band(sq, Board::Square, 5, 8), "0.8 1.8 2.8 3.8 4.8 5.8 6.8");
    EXPECT_EQ(Names(Board::Hexagon, hex.continueCells.data(), 5), "0.8 0.7 0.6 0.5 0.4");
    EXPECT_EQ(Names(Board::Square, sq.continueCells.data(), 5), "0.4 0.5 0.6 0.7 0.8");
}

TEST(Shapes, TurnsComeBackAndCellsFollowTheShapeTables) {
    for (Board board : {Board::Hexagon, Board::Square})
        for (int shape = 1; shape <= 4; ++shape) {
            const rules::Shape& s = rules::ShapeOf(board, shape);
            EXPECT_EQ(s.cellCount, shape <= 2 ? 3 : 4);
            EXPECT_EQ(s.turns, board == Board::Hexagon ? 6 : 4);
        }
    // The hexagon T4 in cube positions, column by column; one sixth turn later, as the game turns it.
    const rules::Shape& t4 = rules::ShapeOf(Board::Hexagon, 3);
    std::vector<std::pair<int, int>> cells, turned;
    for (int k = 0; k < 4; ++k) {
        cells.emplace_back(t4.turn[0].cells[static_cast<size_t>(k)].col,
                           t4.turn[0].cells[static_cast<size_t>(k)].row);
        turned.emplace_back(t4.turn[1].cells[static_cast<size_t>(k)].col,
                            t4.turn[1].cells[static_cast<size_t>(k)].row);
    }
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(turned, (std::vector<std::pair<int, int>>{{2, 0}, {1, -1}, {2, -1}, {3, -2}}));
    // The square I3 turns to a row and, two turns on, stands upside down: its numbers change ends.
    const rules::Shape& i3 = rules::ShapeOf(Board::Square, 1);
    EXPECT_EQ(i3.turn[1].cells[0].col, 2);
    EXPECT_EQ(i3.turn[2].cells[0].row, 2);
    // And back from the cells to the turn.
    const std::vector<std::pair<int, int>> upsideDown = {{0, 2}, {0, 1}, {0, 0}};
    EXPECT_EQ(rules::TurnWithCells(Board::Square, 1, upsideDown), 2);
    EXPECT_EQ(rules::TurnWithCells(Board::Hexagon, 3, turned), 1);
    EXPECT_EQ(rules::TurnWithCells(Board::Hexagon, 3, upsideDown), -1);
}

TEST(NoMove, WhichShapesStillFit) {
    auto freeCounts = [](std::array<int, 7> counts) {
        rules::LineCounts free = 0;
        for (int line = 0; line < 7; ++line)
            free += rules::PackLine(line, counts[static_cast<size_t>(line)]);
        return free;
    };
    struct Case {
        Board board;
        std::array<int, 7> free;
        const char* fits;  // shapes 1..4: 'y' fits somewhere, 'n' fits nowhere
    };
    const Case cases[] = {
        {Board::Hexagon, {1, 1, 1, 1, 1, 1, 1}, "ynnn"},  // I3 across three lines; T3 needs two in one
        {Board::Hexagon, {0, 0, 0, 0, 0, 0, 9}, "ynnn"},  // only the right line: I3 upright
        {Board::Hexagon, {0, 0, 0, 0, 0, 0, 0}, "nnnn"},
        {Board::Hexagon, {9, 9, 9, 9, 9, 9, 9}, "yyyy"},
        {Board::Hexagon, {2, 1, 0, 0, 0, 0, 0}, "nynn"},  // three free cells in two lines: only T3
        {Board::Square, {1, 1, 1, 1, 1, 1, 1}, "ynnn"},   // I3 as a row
        {Board::Square, {0, 0, 3, 0, 0, 0, 0}, "ynnn"},
        {Board::Square, {0, 0, 0, 0, 0, 2, 2}, "nyyn"},  // L3 and LZ4 in two lines of two
        {Board::Square, {0, 0, 0, 0, 1, 2, 1}, "yyyy"},
        // Both edges of both boards: a shape turned or shifted off the board does not fit.
        {Board::Hexagon, {2, 2, 0, 0, 0, 0, 0}, "nyny"},  // T3 and VSquare4 in two lines of two
        {Board::Hexagon, {1, 2, 1, 0, 0, 0, 0}, "yyyy"},
        {Board::Hexagon, {0, 0, 0, 0, 1, 2, 1}, "yyyy"},
        {Board::Hexagon, {0, 0, 0, 0, 0, 1, 1}, "nnnn"},
        {Board::Square, {0, 0, 0, 0, 0, 0, 9}, "ynnn"},
        {Board::Square, {2, 2, 0, 0, 0, 0, 0}, "nyyn"},
        {Board::Square, {1, 2, 1, 0, 0, 0, 0}, "yyyy"},
        {Board::Square, {0, 0, 0, 0, 0, 1, 1}, "nnnn"},
        {Board::Square, {0, 0, 0, 0, 0, 0, 0}, "nnnn"},
    };
    for (const Case& c : cases) {
        std::string fits;
        for (int shape = 1; shape <= 4; ++shape)
            fits += rules::IsOutOfMove(c.board, shape, freeCounts(c.free)) ? 'n' : 'y';
        EXPECT_EQ(fits, c.fits) << static_cast<int>(c.board) << " " << c.free[0] << c.free[1] << c.free[2]
                                << c.free[3] << c.free[4] << c.free[5] << c.free[6];
    }
}

TEST(PieceNumbers, BelowTheCapAndNeverThreeAlike) {
    SeededRandom random(11);
    for (int i = 0; i < 2000; ++i) {
        auto numbers = rules::RandomNumbers(4, 5, random);
        for (int n : numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 4);
            EXPECT_LE(std::count(numbers.begin(), numbers.end(), n), 2);
        }
    }
}

TEST(PieceNumbers, ANumberDrawnTwiceIsDrawnAgain) {
    // Under cap 3 only 1 and 2 may come: four numbers are two of each, whatever the source gives.
    SeededRandom random(5);
    for (int i = 0; i < 200; ++i) {
        auto numbers = rules::RandomNumbers(4, 3, random);
        EXPECT_EQ(std::count(numbers.begin(), numbers.begin() + 4, 1), 2);
        EXPECT_EQ(std::count(numbers.begin(), numbers.begin() + 4, 2), 2);
    }
}

TEST(PieceNumbers, TheSameSeedGivesTheSamePiecesAsTheGamesOwnSource) {
    // The game hands the rules its engine::Random; the simulator and the tests a SeededRandom. The
    // recorded games check this against the program itself; here the two of one seed agree piece for piece.
    SeededRandom a(77);
    engine::Random gameSource(77);
    RulesRandom b(gameSource);
    rules::State s = rules::NewGame(Board::Square, 0, 0, a);
    EXPECT_EQ(rules::NewGame(Board::Square, 0, 0, b), s);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rules::NextPiece(s, a), rules::NextPiece(s, b));
}

TEST(NextPiece, AFullBoardHasNone) {
    SeededRandom random(1);
    for (Board board : {Board::Hexagon, Board::Square})
        EXPECT_EQ(rules::NextPiece(rules_text::FullBoard(board), random).shape, 0);
}

}  // namespace
