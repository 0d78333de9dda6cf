// Applying a move to a game: the whole cascade at once, as the new state and the events that led there.
#pragma once

#include "rules/events.h"
#include "rules/game_state.h"
#include "rules/moves.h"
#include "rules/random_source.h"

namespace rules {

struct Outcome {
    State state;
    Events events;
};

// The result of a move. `history` is the game's withdraw history: moves that save append their state to
// it and a withdraw takes from it. `random` draws the next piece; it must be the game's one seeded
// source, so that a seed gives the same game everywhere. A refused move leaves everything unchanged and
// answers a single Refused event.
Outcome Apply(const State& state, const Move& move, History& history, RandomSource& random);

// The same in place, for callers that keep one state and one event list (bots, benchmarks); events are
// appended, and not made at all when `events` is null.
void ApplyInPlace(State& state, const Move& move, History& history, RandomSource& random, Events* events);

// The merge passes alone, as a drop runs them once its cells have landed, for a board the caller set up
// cell by cell: the first pass looks only at the cells of `candidates` (bit c for cell c; every occupied
// cell when `byTool`), and the chain goes on from `chain` merges. The end is a drop's or a tool's. A game
// that is over is left alone.
void ResolveInPlace(State& state, uint64_t candidates, int chain, bool byTool, History& history,
                    RandomSource& random, Events* events);

// A drop resolved up to the end of its merges, without drawing the next piece and without events or
// history: what a player looking one move ahead sees. False when the piece does not fit there.
bool PreviewDrop(State& state, int line);

// The line of every cell of the piece when its cell 0 goes into `line`.
std::array<int8_t, kMaxPieceCells> LinesOf(const Piece& piece, Board board, int line);

// The boundary strips of a cell: bit d is set when its neighbour in direction d holds the same number.
int StripMask(const State& state, int cell);

}  // namespace rules
