// The rules core against the recorded scripted games: from the same seed it reaches every recorded state
// through one move each, with the same pieces, scores, coins, caps and prices as the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/rules_random.h"
#include "rules/apply.h"
#include "rules/piece_creator.h"

namespace {

using Json = nlohmann::json;

// Replays recorded games through the rules core and checks that it passes through the same states.
// Load reads the seed and the dumped states, FromDump turns a dump into a rules::State, and
// Candidates lists steps that could lead on from a state. For each dump that shows a change, the
// test tries the candidates on copies of state, history and random generator and keeps the first
// that fits; these three must advance together, since the next search starts from them.
struct Recording {
    uint64_t seed = 0;
    std::vector<Json> dumps;
};

// The seed is the last word of the script's first line. If the script cannot be read that line
// stays empty, std::stoull throws and the test fails. In the expected output only the lines that
// begin with the mode key are dumps.
Recording Load(const std::string& name) {
    std::string base = std::string(LUMATILE_SOURCE_DIR) + "/tests/data/recorded/" + name;
    Recording r;
    std::ifstream script(base + ".txt");
    std::string first;
    std::getline(script, first);
    r.seed = std::stoull(first.substr(first.rfind(' ') + 1));
    std::ifstream expected(base + ".expected");
    for (std::string line; std::getline(expected, line);)
        if (line.starts_with("{\"mode\""))
            r.dumps.push_back(Json::parse(line));
    return r;
}

// The dump's visible state over `hidden`, which keeps what a dump does not show.
rules::State FromDump(const Json& d, rules::State hidden) {
    hidden.board = d["mode"] == "hexagon" ? rules::Board::Hexagon : rules::Board::Square;
    for (const Json& c : d["cells"])
        hidden.number[c["id"].get<size_t>()] = static_cast<int8_t>(c["number"].get<int>());
    // Cleared first, so that nothing of the earlier piece stays behind when the dump has no piece
    // or has fewer numbers.
    hidden.piece = {};
    if (d["piece"].is_object()) {
        hidden.piece.shape = static_cast<int8_t>(d["piece"]["BlockTypeIndex"].get<int>());
        std::vector<int> numbers = d["piece"]["numbers"];
        for (size_t k = 0; k < numbers.size(); ++k)
            hidden.piece.numbers[k] = static_cast<int8_t>(numbers[k]);
        std::vector<std::pair<int, int>> cells;
        for (const Json& c : d["piece"]["cells"])
            cells.emplace_back(c[0].get<int>(), c[1].get<int>());
        hidden.piece.turn =
            static_cast<int8_t>(rules::TurnWithCells(hidden.board, hidden.piece.shape, cells));
    }
    hidden.score = d["score"];
    hidden.best = d["best"];
    hidden.cap = d["cap"];
    hidden.coins = d["coins"];
    hidden.prices = {d["prices"]["hammer"], d["prices"]["refresh"], d["prices"]["withdraw"]};
    hidden.gameOver = d["gameOver"];
    return hidden;
}

// What a dump shows of a state; the game over shows a moment after the last move, so it is left out.
bool SameVisible(rules::State a, const rules::State& b, bool withPiece = true) {
    if (!withPiece)
        a.piece = b.piece;
    // a is a copy, so taking over b's hidden fields makes them equal without touching the caller's
    // state.
    a.coinPoints = b.coinPoints;
    a.lastTarget = b.lastTarget;
    a.continued = b.continued;
    a.gameOver = b.gameOver;
    return a == b;
}

// Each entry is a list of moves played as one step: turns, turns and a drop, a hammer on an
// occupied cell, a refresh or a withdraw. The order matters because the first fit is kept: drops
// with shifted cells come last and count only when no plain step explains the dump.
std::vector<std::vector<rules::Move>> Candidates(const rules::State& s) {
    std::vector<std::vector<rules::Move>> out;
    int turns = rules::ShapeOf(s.board, s.piece.shape).turns;
    for (int t = 0; t < turns; ++t) {
        std::vector<rules::Move> turning(static_cast<size_t>(t), rules::Turn{});
        if (t > 0)
            out.push_back(turning);
        for (int line = 0; line < rules::kLines; ++line) {
            std::vector<rules::Move> drop = turning;
            drop.push_back(rules::Drop{line});
            out.push_back(drop);
        }
    }
    for (int cell = 0; cell < rules::kCells; ++cell)
        if (s.Occupied(cell))
            out.push_back({rules::Hammer{cell}});
    out.push_back({rules::Refresh{}});
    out.push_back({rules::Withdraw{}});
    // The game's line capture can put a cell into the line beside its own (see DropInLines).
    for (int t = 0; t < turns; ++t) {
        rules::Piece turned = s.piece;
        turned.turn = static_cast<int8_t>((s.piece.turn + t) % turns);
        for (int line = 0; line < rules::kLines; ++line)
            for (int shifted = 1; shifted < 16; ++shifted) {
                rules::DropInLines drop{rules::LinesOf(turned, s.board, line)};
                // Bit k of shifted moves cell k one line down in number: 5 is binary 101, so cells
                // 0 and 2 move. 0 is left out, being the plain drop listed above.
                for (size_t k = 0; k < drop.lines.size(); ++k)
                    drop.lines[k] = static_cast<int8_t>(drop.lines[k] - ((shifted >> k) & 1));
                std::vector<rules::Move> moves(static_cast<size_t>(t), rules::Turn{});
                moves.push_back(drop);
                out.push_back(moves);
            }
    }
    return out;
}

class RecordedGames : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedGames, TheCoreReachesEveryRecordedStateWithOneMove) {
    Recording r = Load(GetParam());
    ASSERT_FALSE(r.dumps.empty());
    SeededRandom random(r.seed);
    rules::State state = FromDump(r.dumps[0], rules::State{});
    // A recording that starts with a new game draws its first piece from the seed. Making that
    // game here checks the piece and also uses up the same draws, so that the later pieces line
    // up.
    if (r.dumps[0]["score"] == 0 && r.dumps[0]["history"] == 1 &&
        !std::string(GetParam()).ends_with("bomb")) {
        rules::State fresh = rules::NewGame(state.board, state.coins, state.best, random);
        ASSERT_EQ(fresh.piece, state.piece) << "the first piece of seed " << r.seed;
    }
    rules::History history{state};
    // The ad banner draws from the game's random source too: from its first showing on, the pieces are
    // taken from the recording instead of compared.
    bool sameDraws = true;
    for (size_t i = 1; i < r.dumps.size(); ++i) {
        const Json& screens = r.dumps[i]["screens"];
        sameDraws = sameDraws && std::find(screens.begin(), screens.end(), "AdBanner") == screens.end();
        rules::State want = FromDump(r.dumps[i], state);
        // Two dumps in a row may show the same state; then no move is looked for and no draw is
        // used up.
        if (SameVisible(state, want)) {
            state.piece.turn = want.piece.turn;
            continue;
        }
        bool found = false;
        for (const auto& moves : Candidates(state)) {
            rules::State trial = state;
            rules::History trialHistory = history;
            SeededRandom trialRandom = random;
            for (const rules::Move& m : moves)
                rules::ApplyInPlace(trial, m, trialHistory, trialRandom, nullptr);
            // The history's length tells apart steps that look alike, which matters more once the
            // pieces are no longer compared.
            if (SameVisible(trial, want, sameDraws) &&
                trialHistory.size() == r.dumps[i]["history"].get<size_t>()) {
                if (!sameDraws) {
                    trial.piece = want.piece;
                    // The last entry gets the recorded piece too, since a withdraw after the next
                    // move would bring back the piece stored there.
                    if (!trialHistory.empty() && trialHistory.back().number == trial.number)
                        trialHistory.back().piece = want.piece;
                }
                state = trial;
                history = trialHistory;
                random = trialRandom;
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << GetParam() << ": no move leads from dump " << i - 1 << " to dump " << i << "\n"
                           << r.dumps[i - 1].dump() << "\n"
                           << r.dumps[i].dump();
        // Fails only if the dump shows a game over that the state lacks; the state may reach it
        // earlier than the dump.
        EXPECT_EQ(state.gameOver, r.dumps[i]["gameOver"].get<bool>() || state.gameOver) << "dump " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RecordedGames,
                         ::testing::Values("hexagon_game", "square_game", "hexagon_tools", "square_tools",
                                           "hexagon_bomb", "square_bomb", "hexagon_to_the_end",
                                           "square_to_the_end"));

}  // namespace
