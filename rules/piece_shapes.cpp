// The shape matrices of both boards and the tables of turns and fits computed from them.
#include "rules/piece_shapes.h"

#include <vector>

namespace rules {

namespace {

using Matrix = std::vector<std::vector<int>>;

// Hexagon shapes by index 1..4 (I3, T3, T4, VSquare4); row 0 is the bottom row on screen and the cell at
// (row j, column i) is the cube position (i, j, -i - j).
const std::array<Matrix, kShapes> kHexMatrices = {{
    {{1}, {1}, {1}},
    {{0, 1}, {1, 1}},
    {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}},
    {{0, 1, 1}, {1, 1, 0}},
}};

// Square shapes by index 1..4 (I3, L3, LZ4, T1) with their orientation lists, rows top to bottom; each
// entry is the previous one turned a quarter clockwise.
const std::array<std::vector<Matrix>, kShapes> kRectOrientations = {{
    {{{1}, {1}, {1}}, {{1, 1, 1}}},
    {{{0, 1}, {1, 1}}, {{1, 0}, {1, 1}}, {{1, 1}, {1, 0}}, {{1, 1}, {0, 1}}},
    {{{0, 1}, {1, 1}, {1, 0}}, {{1, 1, 0}, {0, 1, 1}}},
    {{{0, 1, 0}, {1, 1, 1}}, {{1, 0}, {1, 1}, {1, 0}}, {{1, 1, 1}, {0, 1, 0}}, {{0, 1}, {1, 1}, {0, 1}}},
}};

struct Cell {
    int col, row;
};

// The cells of a matrix as (column, row), column by column, rows ascending: the pieces' cell order.
std::vector<Cell> CellsOf(const Matrix& m) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < m[0].size(); ++i)
        for (size_t j = 0; j < m.size(); ++j)
            if (m[j][i] == 1)
                cells.push_back({static_cast<int>(i), static_cast<int>(j)});
    return cells;
}

void Store(ShapeTurn& turn, const std::vector<Cell>& cells, bool hexagon) {
    for (size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = cells[k];
        ShapeCell& out = turn.cells[k];
        out.col = static_cast<int8_t>(c.col);
        out.row = static_cast<int8_t>(c.row);
        out.lineOffset = static_cast<int8_t>(c.col - cells[0].col);
        // A hexagon cell sits x * 1.175 + y * 2.35 high; a square row counts down.
        out.heightKey = static_cast<int8_t>(hexagon ? c.col + 2 * c.row : -c.row);
    }
}

void AddFits(Shape& shape, const ShapeTurn& turn) {
    for (int first = 0; first < kLines; ++first) {
        LineCounts demand = 0;
        bool onBoard = true;
        for (int k = 0; k < shape.cellCount && onBoard; ++k) {
            int line = first + turn.cells[static_cast<size_t>(k)].lineOffset;
            onBoard = line >= 0 && line < kLines;
            if (onBoard)
                demand += PackLine(line, 1);
        }
        if (onBoard)
            shape.fits[static_cast<size_t>(shape.fitCount++)] = demand;
    }
}

Shape BuildHex(const Matrix& m) {
    Shape shape{};
    std::vector<Cell> cells = CellsOf(m);
    shape.cellCount = static_cast<int>(cells.size());
    shape.turns = 6;
    for (int t = 0; t < shape.turns; ++t) {
        Store(shape.turn[static_cast<size_t>(t)], cells, true);
        AddFits(shape, shape.turn[static_cast<size_t>(t)]);
        // A sixth of a turn clockwise: the cube (x, y, z) becomes (-z, -x, -y).
        for (Cell& c : cells)
            c = {c.col + c.row, -c.col};
    }
    return shape;
}

Shape BuildRect(const std::vector<Matrix>& orientations) {
    Shape shape{};
    std::vector<Cell> cells = CellsOf(orientations[0]);
    shape.cellCount = static_cast<int>(cells.size());
    shape.turns = 4;
    for (int t = 0; t < shape.turns; ++t) {
        Store(shape.turn[static_cast<size_t>(t)], cells, false);
        AddFits(shape, shape.turn[static_cast<size_t>(t)]);
        // Each cell follows the matrix into its next orientation: (column, row) -> (C' - 1 - row, column).
        const Matrix& next = orientations[static_cast<size_t>(t + 1) % orientations.size()];
        int columns = static_cast<int>(next[0].size());
        for (Cell& c : cells)
            c = {columns - 1 - c.row, c.col};
    }
    return shape;
}

struct Tables {
    std::array<Shape, kShapes> hexagon, square;
    Tables() {
        for (size_t i = 0; i < kShapes; ++i) {
            hexagon[i] = BuildHex(kHexMatrices[i]);
            square[i] = BuildRect(kRectOrientations[i]);
        }
    }
};

}  // namespace

const Shape& ShapeOf(Board board, int shapeIndex) {
    static const Tables tables;
    size_t i = shapeIndex >= 1 && shapeIndex <= kShapes ? static_cast<size_t>(shapeIndex - 1) : 0;
    return board == Board::Hexagon ? tables.hexagon[i] : tables.square[i];
}

int TurnWithCells(Board board, int shapeIndex, std::span<const std::pair<int, int>> cells) {
    const Shape& shape = ShapeOf(board, shapeIndex);
    if (static_cast<int>(cells.size()) != shape.cellCount)
        return -1;
    for (int t = 0; t < shape.turns; ++t) {
        bool same = true;
        for (size_t k = 0; k < cells.size() && same; ++k) {
            const ShapeCell& c = shape.turn[static_cast<size_t>(t)].cells[k];
            same = cells[k].first == c.col && cells[k].second == c.row;
        }
        if (same)
            return t;
    }
    return -1;
}

}  // namespace rules
