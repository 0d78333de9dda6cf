// The greedy player: previews every drop of the waiting piece, then plays the best one.
#include "rules/greedy_player.h"

#include <algorithm>

#include "rules/piece_creator.h"

namespace rules {

// Tries every pair of turn and line on a copy and scores it by the rise in score. No random source
// is involved, so looking ahead does not shift the pieces drawn later.
std::optional<GreedyChoice> ChooseGreedy(const State& state) {
    if (state.gameOver || state.piece.shape == 0)
        return std::nullopt;
    std::optional<GreedyChoice> best;
    int turns = ShapeOf(state.board, state.piece.shape).turns;
    State turned = state;
    for (int t = 0; t < turns; ++t) {
        // t counts taps from the piece's present turn, not from turn 0, so it can be replayed as
        // that many Turn moves.
        turned.piece.turn = static_cast<int8_t>((state.piece.turn + t) % turns);
        for (int line = 0; line < kLines; ++line) {
            State trial = turned;
            if (!PreviewDrop(trial, line))
                continue;
            int points = trial.score - state.score;
            // The strict comparison keeps the earliest of equal drops; the test for an empty best
            // lets a drop worth 0 points be chosen.
            if (!best || points > best->points)
                best = GreedyChoice{t, line, points};
        }
    }
    return best;
}

GreedyGame PlayGreedyGame(Board board, int coins, RandomSource& random, int maxMoves) {
    GreedyGame game;
    State state = NewGame(board, coins, 0, random);
    History history{state};
    Events events;
    while (!state.gameOver && game.moves < maxMoves) {
        std::optional<GreedyChoice> choice = ChooseGreedy(state);
        if (!choice)
            break;
        game.affordable[0] += state.coins >= state.prices.hammer;
        game.affordable[1] += state.coins >= state.prices.refresh;
        game.affordable[2] += state.coins >= state.prices.withdraw;
        // The real piece must be tapped into the turn that was previewed before choice->line means
        // the same drop.
        for (int t = 0; t < choice->turns; ++t)
            ApplyInPlace(state, Turn{}, history, random, nullptr);
        // ApplyInPlace appends, so old events would otherwise be scanned again after each drop.
        events.clear();
        ApplyInPlace(state, Drop{choice->line}, history, random, &events);
        for (const Event& e : events)
            if (const Grew* grew = std::get_if<Grew>(&e))
                game.highest = std::max(game.highest, grew->number);
        ++game.moves;
        // The game keeps no history beyond what a withdraw could reach; a bot needs only the last two.
        if (history.size() > 2)
            history.erase(history.begin(), history.end() - 2);
    }
    game.score = state.score;
    return game;
}

}  // namespace rules
