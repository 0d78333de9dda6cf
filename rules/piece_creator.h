// Drawing pieces: their numbers, the shape among those that still fit, and the no-move test.
#pragma once

#include <array>

#include "rules/game_state.h"
#include "rules/random_source.h"

namespace rules {

// `count` numbers from 1 to cap - 1, none three times: a number drawn a third time is drawn again.
std::array<int8_t, kMaxPieceCells> RandomNumbers(int count, int cap, RandomSource& random);

// Whether the shape fits nowhere in any turn, given the free cells per line.
bool IsOutOfMove(Board board, int shapeIndex, LineCounts free);

// The piece of a new game: any shape, no fit test.
Piece FirstPiece(Board board, int cap, RandomSource& random);

// The next piece: a shape drawn uniformly among those that still fit, or none (shape 0) when no shape
// fits: the game is over.
Piece NextPiece(const State& state, RandomSource& random);

// A new game on an empty board with its first piece; coins and best score come from outside.
State NewGame(Board board, int coins, int best, RandomSource& random);

}  // namespace rules
