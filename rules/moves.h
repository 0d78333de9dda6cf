// What a player can do: drop the piece, turn it, use a tool, or continue a game that is over.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "rules/piece_shapes.h"

namespace rules {

// Drops the waiting piece so that its cell 0 goes into `line` (0..6 from the left); every other cell
// goes into the line its place in the piece puts it in.
struct Drop {
    int line = 0;
};
// Drops the waiting piece with each of its cells into the line given for it, in the piece's cell order:
// what the game's own landing query answers from where the cells are on screen. A cell near the edge of
// a line can be caught by the line beside, so two columns of a piece may share a line.
struct DropInLines {
    std::array<int8_t, kMaxPieceCells> lines{};
};
struct Turn {};
// Smashes the number in `cell` (0..62).
struct Hammer {
    int cell = 0;
};
struct Refresh {};
struct Withdraw {};
// After the game is over: clears the five lowest cells of every line and draws a new piece.
struct Continue {};

using Move = std::variant<Drop, DropInLines, Turn, Hammer, Refresh, Withdraw, Continue>;

}  // namespace rules
