// The invariants of a game between moves.
#include "rules/invariants.h"

namespace rules {

// Runs the checks in a fixed order and returns the first failure. Score and cap are compared with
// `before`, so both states must belong to the same game.
std::string BrokenInvariant(const State& before, const State& after) {
    const Geometry& g = GeometryOf(after.board);
    for (int line = 0; line < kLines; ++line) {
        // Stacks hang from the top of a line: walking down, an occupied cell after a free one is a
        // gap. Top cells 3, free, 5 fail at the 5.
        bool gap = false;
        for (int8_t cell : g.fromTop[static_cast<size_t>(line)]) {
            int n = after.number[static_cast<size_t>(cell)];
            if (n == kEmpty) {
                gap = true;
                continue;
            }
            if (gap)
                return "line " + std::to_string(line) + " has a gap above cell " + std::to_string(cell);
            // kEmpty was handled above, so it does not fail here. A 10 does: a bomb may not
            // outlast its move.
            if (n < 1 || n > 9)
                return "cell " + std::to_string(cell) + " holds " + std::to_string(n);
        }
    }
    if (after.coins < 0)
        return "coins " + std::to_string(after.coins);
    for (int price : {after.prices.hammer, after.prices.refresh, after.prices.withdraw})
        if (!IsPrice(price))
            return "price " + std::to_string(price);
    if (after.score < before.score)
        return "score fell from " + std::to_string(before.score) + " to " + std::to_string(after.score);
    if (after.best < after.score)
        return "best " + std::to_string(after.best) + " below score " + std::to_string(after.score);
    // The cap may only stay or rise, and ends at kTopCap.
    if (after.cap < before.cap || after.cap > kTopCap)
        return "cap " + std::to_string(before.cap) + " became " + std::to_string(after.cap);
    // An empty slot and the end of the game must come together; either one alone is an error.
    if (after.gameOver != (after.piece.shape == 0))
        return after.gameOver ? "a piece waits after the game is over" : "no piece in a game going on";
    if (after.piece.shape != 0) {
        for (int k = 0; k < after.piece.CellCount(after.board); ++k)
            if (after.piece.numbers[static_cast<size_t>(k)] < 1 ||
                after.piece.numbers[static_cast<size_t>(k)] >= std::max(after.cap, 2))
                return "piece number " + std::to_string(after.piece.numbers[static_cast<size_t>(k)]);
    }
    return {};
}

// Replays the events in their order on a copy of the old cells, then compares all cells by id.
// Events that change no cell are passed over.
std::string EventsDisagree(const State& before, const Events& events, const State& after) {
    std::array<int8_t, kCells> cells = before.number;
    auto set = [&cells](int cell, int n) { cells[static_cast<size_t>(cell)] = static_cast<int8_t>(n); };
    for (const Event& e : events) {
        if (std::holds_alternative<Restored>(e))
            return {};
        if (const auto* landed = std::get_if<Landed>(&e))
            set(landed->cell, landed->number);
        else if (const auto* smashed = std::get_if<Smashed>(&e))
            set(smashed->cell, kEmpty);
        else if (const auto* slid = std::get_if<Slid>(&e)) {
            set(slid->to, cells[static_cast<size_t>(slid->from)]);
            set(slid->from, kEmpty);
        } else if (const auto* flew = std::get_if<Flew>(&e))
            set(flew->from, kEmpty);
        else if (const auto* grew = std::get_if<Grew>(&e))
            set(grew->cell, grew->number);
        else if (const auto* cleared = std::get_if<Cleared>(&e))
            set(cleared->cell, kEmpty);
    }
    for (int c = 0; c < kCells; ++c)
        if (cells[static_cast<size_t>(c)] != after.number[static_cast<size_t>(c)])
            return "cell " + std::to_string(c) + " plays back as " +
                   std::to_string(cells[static_cast<size_t>(c)]) + " but is " +
                   std::to_string(after.number[static_cast<size_t>(c)]);
    return {};
}

}  // namespace rules
