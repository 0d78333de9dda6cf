// What a move did, step by step, in the order the game shows it: plain values for the scene to play.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "rules/game_state.h"

namespace rules {

enum class Tool : uint8_t { Hammer, Refresh, Withdraw };

enum class Refusal : uint8_t {
    GameIsOver,         // every move but a continue
    GameIsNotOver,      // a continue
    AlreadyContinued,   // a game has one continue
    DoesNotFit,         // a drop outside the board or into a line without room: the piece goes back
    NotEnoughCoins,     // a tool: the coin store opens
    EmptyCell,          // a hammer beside the numbers costs nothing
    NothingToWithdraw,  // the history holds no move to take back
};

// The move changed nothing.
struct Refused {
    Refusal why;
};
// A tool was paid for; `coins` is the balance after it and `nextPrice` the tool's doubled price.
struct Paid {
    Tool tool;
    int price, coins, nextPrice;
};
struct Turned {
    int turn;
};
// One piece cell reached its cell; a piece's cells come highest first.
struct Landed {
    int cell, number, pieceCell;
};
// The hammer emptied a cell.
struct Smashed {
    int cell, number;
};
// A merge pass starts: the score shown is brought up to date here.
struct PassStarted {
    int pass;   // 0 for the first pass of the move
    int chain;  // merges so far in this move
};
struct BestScore {
    int best;
};
// Coins for the third and later merges of a move, paid at the start of the next pass.
struct ChainCoins {
    int coins, at, balance;
};
// Coins for every full hundred points, paid at the start of a pass after any chain coins.
struct PointCoins {
    int coins, at, balance;
};
// Gravity: a number slid up from one cell of a line to a free one above it.
struct Slid {
    int from, to, number;
};
// A cell's boundary strips: bit d is set when its neighbour in direction d holds the same number.
// Only cells whose strips changed since the last redraw are reported.
struct Strips {
    int cell, mask;
    bool afterSlides;  // the redraw waits for the pass's slides to end
};
// The group of the pass and its points, added when the rings start to fly.
struct Merged {
    int target;  // the cell that grows
    int number;  // the group's number before the merge
    int size;
    int chain;   // the merge's place in the move, 1 first: the points' multiplier
    int points;  // chain * size * number
    int score;   // the score after it
};
// One cell of the group flies to its neighbour in the next inner ring; outer rings fly first, a ring's
// flights all at once.
struct Flew {
    int from, to, ring, number;
};
struct Grew {
    int cell, number;
};
// New pieces may carry numbers up to cap - 1 from now on.
struct CapRaised {
    int cap;
};
// The grown cell became a bomb; the Cleared events after it are its band.
struct Bombed {
    int cell;
};
// A cell emptied by a bomb or a continue.
struct Cleared {
    int cell, number;
};
// No more merges: input is free again.
struct Settled {
    bool byTool;
};
struct NewPiece {
    Piece piece;
};
// The game is written to its file here; withHistory: the state also became the history's latest entry.
struct Saved {
    bool withHistory;
};
// A withdraw put back the cells and the piece of the history entry before the latest.
struct Restored {
    int historySize;  // after the withdraw
};
// A continue starts clearing: the Cleared events that follow are its cells.
struct Continued {};
// No shape fits: the slot stays empty and nothing is saved.
struct GameOver {};

using Event = std::variant<Refused, Paid, Turned, Landed, Smashed, PassStarted, BestScore, ChainCoins,
                           PointCoins, Slid, Strips, Merged, Flew, Grew, CapRaised, Bombed, Cleared, Settled,
                           NewPiece, Saved, Restored, Continued, GameOver>;
using Events = std::vector<Event>;

}  // namespace rules
