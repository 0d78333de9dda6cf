// The four piece shapes of each board in every turn, and the line demands the no-move test checks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "rules/board_geometry.h"

namespace rules {

inline constexpr int kShapes = 4;  // shape indices 1..4
inline constexpr int kMaxPieceCells = 4;
inline constexpr int kMaxTurns = 6;  // a hexagon piece turns in sixths, a square one in quarters
inline constexpr int kMaxFits = kMaxTurns * kLines;

// One piece cell in one turn of its piece.
struct ShapeCell {
    int8_t col, row;    // as the dump shows it: hexagon cube (x, y), square (column, row) of the matrix
    int8_t lineOffset;  // the line under the cell, relative to the piece's cell 0
    int8_t heightKey;   // higher cells land first (a piece keeps its order when it shares a line)
};

struct ShapeTurn {
    std::array<ShapeCell, kMaxPieceCells> cells;
};

// Free cells per line packed one byte a line; a demand packed the same way fits when no line asks for
// more than it has.
using LineCounts = uint64_t;

struct Shape {
    int cellCount;
    int turns;
    std::array<ShapeTurn, kMaxTurns> turn;  // turn 0 is how a new piece comes; turn k after k taps
    int fitCount;
    std::array<LineCounts, kMaxFits> fits;  // every turn at every shift that stays on the board
};

// Shape index 1..4 of the board; any other index is the first shape, as the shape tables answer.
const Shape& ShapeOf(Board board, int shapeIndex);

// The turn in which the shape's cells, in cell order, sit at these (col, row) places; -1 when in none.
// For callers that keep a piece as its cells (the scene, a recorded dump).
int TurnWithCells(Board board, int shapeIndex, std::span<const std::pair<int, int>> cells);

inline constexpr LineCounts kLaneHighBits = 0x0080808080808080ull;

inline LineCounts PackLine(int line, int count) {
    return static_cast<LineCounts>(count) << (8 * line);
}

// Whether `demand` (cells per line) fits into `free` (free cells per line); both at most 127 per line.
inline bool Fits(LineCounts free, LineCounts demand) {
    return (((free | kLaneHighBits) - demand) & kLaneHighBits) == kLaneHighBits;
}

}  // namespace rules
