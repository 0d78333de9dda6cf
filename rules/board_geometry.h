// The geometry of both boards as tables: cells, lines, neighbours, tie-break ranks and bands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rules {

enum class Board : uint8_t { Square = 0, Hexagon = 1 };

inline constexpr int kCells = 63;
inline constexpr int kLines = 7;
inline constexpr int kLineCells = 9;
inline constexpr int kMaxDirections = 6;
inline constexpr int kBandCells = 14;     // a bomb's band: at most two cells in each line
inline constexpr int kContinueDepth = 5;  // a continue clears the five lowest cells of every line
inline constexpr int8_t kNoCell = -1;

// What tells the two boards apart: where each line starts, which way is up, the neighbour steps, the
// bomb's band and the tie-breaks. Everything else is computed from this once, in the same code.
struct BoardTraits {
    std::array<int, kLines> lowestY;  // the y of each line's first cell
    int upY;                          // +1: y grows upwards (hexagon); -1: y counts rows from the top
    int directions;
    std::array<std::array<int, 2>, kMaxDirections> steps;  // (line, y) step per direction, in order
    // A cell's height in half-cell steps, up is more: heightPerY * y + heightPerLine * line + heightBase.
    int heightPerY, heightPerLine, heightBase;
    std::array<int, 3> bandHeights;  // heights around the bomb's own, in clearing order
    int bandSize;                    // how many of bandHeights are used
    bool chosenTiesToRight;          // which group merges first when two lowest cells are level
    bool continueFromBottom;         // the order a continue clears a line in
};

const BoardTraits& TraitsOf(Board board);

// Cell ids are the saved games' order: line by line from the left, hexagon lines from the lowest cell
// upwards, square lines from the top row down. A line's cells are line * 9 .. line * 9 + 8 on both boards.
struct Geometry {
    Board board;
    int directions;
    std::array<std::array<int8_t, kMaxDirections>, kCells> neighbour;  // kNoCell off the board
    std::array<std::array<int8_t, kLineCells>, kLines> fromTop;        // each line's cells, top first
    std::array<int8_t, kCells> line;
    std::array<int8_t, kCells> y;        // hexagon: the cube y; square: the row from the top
    std::array<int16_t, kCells> height;  // half-cell steps, up is more; level cells share it
    // Smaller rank first: which cell starts the merge of a pass, and which cell a group merges into.
    std::array<int8_t, kCells> chosenRank;
    std::array<int8_t, kCells> finalRank;
    // The cells a bomb at each cell clears, in clearing order, ended by kNoCell.
    std::array<std::array<int8_t, kBandCells + 1>, kCells> band;
    // The cells a continue clears, in clearing order.
    std::array<int8_t, kLines * kContinueDepth> continueCells;
};

const Geometry& GeometryOf(Board board);

// The id of the cell at (line, y), or kNoCell when the board has none there.
int CellAt(const BoardTraits& traits, int line, int y);

}  // namespace rules
