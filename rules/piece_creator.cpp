// The piece creator: numbers, shapes, the no-move test.
#include "rules/piece_creator.h"

#include <algorithm>

namespace rules {

// Each line adds its count of free cells, 0 to 9, through PackLine, so one value describes the
// whole board to Fits.
LineCounts FreeCounts(const State& state) {
    const Geometry& g = GeometryOf(state.board);
    LineCounts free = 0;
    for (int line = 0; line < kLines; ++line) {
        int count = 0;
        for (int8_t cell : g.fromTop[line])
            count += state.Occupied(cell) ? 0 : 1;
        free += PackLine(line, count);
    }
    return free;
}

std::array<int8_t, kMaxPieceCells> RandomNumbers(int count, int cap, RandomSource& random) {
    std::array<int8_t, kMaxPieceCells> numbers{};
    // Undrawn slots hold 0, which is never drawn.
    auto seen = [&](int n) { return std::count(numbers.begin(), numbers.end(), static_cast<int8_t>(n)); };
    for (int k = 0; k < count; ++k) {
        // A cap read from a damaged store could leave no allowed number; never draw forever.
        bool anyAllowed = false;
        // Looks for a number used fewer than twice, which is what lets the redraw loop end. With
        // cap 2 and two 1s already drawn there is none, so the third draw is kept as it comes.
        for (int n = 1; n < cap && !anyAllowed; ++n)
            anyAllowed = seen(n) < 2;
        int n = random.Range(1, cap);
        while (anyAllowed && seen(n) >= 2)
            n = random.Range(1, cap);
        numbers[static_cast<size_t>(k)] = static_cast<int8_t>(n);
    }
    return numbers;
}

// One fitting entry of the shape's list is enough, so the search stops there.
bool IsOutOfMove(Board board, int shapeIndex, LineCounts free) {
    const Shape& shape = ShapeOf(board, shapeIndex);
    for (int i = 0; i < shape.fitCount; ++i)
        if (Fits(free, shape.fits[static_cast<size_t>(i)]))
            return false;
    return true;
}

Piece FirstPiece(Board board, int cap, RandomSource& random) {
    Piece piece;
    // The shape is drawn before the numbers; swapping the draws would change the game a seed
    // gives.
    piece.shape = static_cast<int8_t>(random.Range(1, kShapes + 1));
    piece.numbers = RandomNumbers(ShapeOf(board, piece.shape).cellCount, cap, random);
    return piece;
}

// Draws shapes without putting them back until one fits, so at most four shape draws are made.
// Numbers are drawn only for the accepted shape.
Piece NextPiece(const State& state, RandomSource& random) {
    LineCounts free = FreeCounts(state);
    std::array<int8_t, kShapes> candidates = {1, 2, 3, 4};
    int left = kShapes;
    while (left > 0) {
        int at = random.Range(0, left);
        int8_t shape = candidates[static_cast<size_t>(at)];
        // Closes the hole and keeps the rest in order: drawing at = 1 from 1, 2, 3, 4 leaves 1, 3,
        // 4.
        std::copy(candidates.begin() + at + 1, candidates.begin() + left, candidates.begin() + at);
        --left;
        if (IsOutOfMove(state.board, shape, free))
            continue;
        Piece piece;
        piece.shape = shape;
        piece.numbers = RandomNumbers(ShapeOf(state.board, shape).cellCount, state.cap, random);
        return piece;
    }
    return Piece{};
}

// The board starts empty and the cap at kFirstCap, so the first piece carries 1 to 4. No history
// entry is made here; PlayGreedyGame starts its history with the returned state.
State NewGame(Board board, int coins, int best, RandomSource& random) {
    State state;
    state.board = board;
    state.coins = coins;
    state.best = best;
    state.piece = FirstPiece(board, state.cap, random);
    return state;
}

}  // namespace rules
