// Both boards' tables, built once from their traits.
#include "rules/board_geometry.h"

#include <algorithm>
#include <numeric>

namespace rules {

namespace {

// Hexagon neighbours: left-down, left-up, up, right-up, right-down, down (x = line - 3, y up).
constexpr BoardTraits kHexagon{
    {-1, -1, -2, -2, -3, -3, -4},
    +1,
    6,
    {{{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}}},
    2,
    1,
    0,
    {-1, 0, 1},
    3,
    false,
    true,
};

// Square neighbours: left, up, right, down (y is the row, 0 at the top).
constexpr BoardTraits kSquare{
    {0, 0, 0, 0, 0, 0, 0},
    -1,
    4,
    {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}}},
    -2,
    0,
    0,
    {0, -2, 0},
    2,
    true,
    false,
};

Geometry Build(Board board) {
    const BoardTraits& t = TraitsOf(board);
    Geometry g{};
    g.board = board;
    g.directions = t.directions;
    for (int line = 0; line < kLines; ++line)
        for (int k = 0; k < kLineCells; ++k) {
            int id = line * kLineCells + k;
            int y = t.lowestY[static_cast<size_t>(line)] + k;
            g.line[id] = static_cast<int8_t>(line);
            g.y[id] = static_cast<int8_t>(y);
            g.height[id] = static_cast<int16_t>(t.heightPerY * y + t.heightPerLine * line + t.heightBase);
            // The top is the last cell of a hexagon line and the first of a square one.
            int depth = t.upY > 0 ? kLineCells - 1 - k : k;
            g.fromTop[line][depth] = static_cast<int8_t>(id);
        }
    for (int id = 0; id < kCells; ++id) {
        // Directions past the board's own keep kNoCell; the zero left by g{} would name cell 0 as
        // a neighbour.
        g.neighbour[id].fill(kNoCell);
        for (int d = 0; d < t.directions; ++d) {
            const auto& step = t.steps[static_cast<size_t>(d)];
            g.neighbour[id][d] = static_cast<int8_t>(CellAt(t, g.line[id] + step[0], g.y[id] + step[1]));
        }
    }
    std::array<int, kCells> order;
    std::iota(order.begin(), order.end(), 0);
    // Lowest cell first. Heights within one line all differ, so height and line together never tie
    // and the ranks do not depend on how std::sort orders equals.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (g.height[a] != g.height[b])
            return g.height[a] < g.height[b];
        return t.chosenTiesToRight ? g.line[a] > g.line[b] : g.line[a] < g.line[b];
    });
    for (int r = 0; r < kCells; ++r)
        g.chosenRank[order[r]] = static_cast<int8_t>(r);
    // Highest cell first, level cells from the left on both boards.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (g.height[a] != g.height[b])
            return g.height[a] > g.height[b];
        return g.line[a] < g.line[b];
    });
    for (int r = 0; r < kCells; ++r)
        g.finalRank[order[r]] = static_cast<int8_t>(r);
    for (int bomb = 0; bomb < kCells; ++bomb) {
        size_t n = 0;
        for (int line = 0; line < kLines; ++line)
            for (int b = 0; b < t.bandSize; ++b) {
                // Hexagon heights step by 2 within a line, so lines level with the bomb give one
                // cell and the others two: a bomb at cell 31 clears 11. The square takes the
                // bomb's row and the row below, 14 cells at most. Heights off the board match
                // nothing.
                int want = g.height[bomb] + t.bandHeights[static_cast<size_t>(b)];
                for (int8_t id : g.fromTop[line])
                    if (g.height[id] == want)
                        g.band[bomb][n++] = id;
            }
        g.band[bomb][n] = kNoCell;
    }
    size_t n = 0;
    for (int line = 0; line < kLines; ++line)
        for (int k = 0; k < kContinueDepth; ++k) {
            // The hexagon takes depths 8 down to 4, the square 4 up to 8.
            int depth = t.continueFromBottom ? kLineCells - 1 - k : kLineCells - kContinueDepth + k;
            g.continueCells[n++] = g.fromTop[line][depth];
        }
    return g;
}

}  // namespace

const BoardTraits& TraitsOf(Board board) {
    return board == Board::Hexagon ? kHexagon : kSquare;
}

const Geometry& GeometryOf(Board board) {
    // The first call builds both tables, whichever board it asks for; the references it hands out
    // stay valid from then on.
    static const Geometry hexagon = Build(Board::Hexagon);
    static const Geometry square = Build(Board::Square);
    return board == Board::Hexagon ? hexagon : square;
}

int CellAt(const BoardTraits& traits, int line, int y) {
    if (line < 0 || line >= kLines)
        return kNoCell;
    int k = y - traits.lowestY[static_cast<size_t>(line)];
    if (k < 0 || k >= kLineCells)
        return kNoCell;
    return line * kLineCells + k;
}

}  // namespace rules
