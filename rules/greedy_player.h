// A simple player for tuning and bots: every turn and line of the piece, the best immediate score.
#pragma once

#include <array>
#include <optional>

#include "rules/apply.h"

namespace rules {

struct GreedyChoice {
    int turns;   // taps before the drop
    int line;    // the line of the piece's cell 0
    int points;  // what the drop scores, its chains included
};

// The drop that scores most right away; ties go to the fewest turns, then to the leftmost line. None
// when the piece fits nowhere (which the piece creator never lets happen while the game goes on).
std::optional<GreedyChoice> ChooseGreedy(const State& state);

// One whole game of the greedy player, without tools or continue.
struct GreedyGame {
    int moves = 0;
    int score = 0;
    int highest = 0;  // the highest number a merge made (10: a bomb)
    // Moves at whose start the coins would have paid for the hammer, refresh, withdraw.
    std::array<int, 3> affordable{};
};

// Plays from a new game on `board` with `coins` until no piece fits or `maxMoves` moves were made.
GreedyGame PlayGreedyGame(Board board, int coins, RandomSource& random, int maxMoves = 100000);

}  // namespace rules
