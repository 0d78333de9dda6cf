// Fuzz target: the first bytes build a game (board, cells stacked from the top, piece, cap, coins, prices,
// score, seed), the rest are moves; after every move the invariants hold and the events play back to the
// new board, and a refused move changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "board/rules_random.h"
#include "rules/apply.h"
#include "rules/invariants.h"

namespace {

// Hands out the input front to back. Past the end Next gives 0 instead of failing, so even an
// empty input builds a complete game.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int n) { return Next() % n; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

rules::State StartOf(Bytes& in, uint64_t& seed) {
    rules::State s;
    s.board = in.Next() & 1 ? rules::Board::Square : rules::Board::Hexagon;
    const rules::Geometry& g = rules::GeometryOf(s.board);
    for (int line = 0; line < rules::kLines; ++line) {
        // The depth runs from 0 to kLineCells, both included, so a line may be empty or full.
        // Filling along fromTop leaves no gap between the cells of a line.
        int depth = in.Below(rules::kLineCells + 1);
        for (int k = 0; k < depth; ++k)
            s.number[static_cast<size_t>(g.fromTop[static_cast<size_t>(line)][static_cast<size_t>(k)])] =
                static_cast<int8_t>(1 + in.Below(9));
    }
    s.cap = 5 + in.Below(6);
    s.coins = in.Next() * 8;
    s.prices = {rules::kFirstPrice << in.Below(8), rules::kFirstPrice << in.Below(8),
                rules::kFirstPrice << in.Below(8)};
    s.score = in.Next() * 40;
    s.best = s.score + in.Next();
    s.continued = in.Next() & 1;
    s.coinPoints = in.Below(100);
    int target = in.Below(64);
    // Values 0 to 62 stand as they are and 63 becomes kNoCell, so a game without a last target
    // comes up too.
    s.lastTarget = static_cast<int8_t>(target == 63 ? rules::kNoCell : target);
    s.piece.shape = static_cast<int8_t>(1 + in.Below(4));
    // The shape has to be set first, because the number of turns to choose from depends on the
    // board and the shape.
    s.piece.turn = static_cast<int8_t>(in.Below(rules::ShapeOf(s.board, s.piece.shape).turns));
    // Piece numbers stay between 1 and cap - 1: with a cap of 5 they are 1 to 4. The board's cells
    // above take 1 to 9 whatever the cap is.
    for (auto& n : s.piece.numbers)
        n = static_cast<int8_t>(1 + in.Below(s.cap - 1));
    seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | in.Next();
    return s;
}

rules::Move MoveOf(Bytes& in, const rules::State& s) {
    uint8_t b = in.Next();
    switch (b & 7) {
        case 0:
        case 1:
        case 2:
            return rules::Drop{(b >> 3) % 9 - 1};  // one line beyond each edge too
        case 3:
            return rules::Turn{};
        case 4:
            return rules::Hammer{in.Below(rules::kCells + 1)};
        case 5:
            return rules::Refresh{};
        case 6:
            return rules::Withdraw{};
        default:
            // Once the game is over this case gives only Continue; before that, bit 3 chooses
            // between Continue and a drop with a line of its own for each number.
            if (b & 8 || s.gameOver)
                return rules::Continue{};
            rules::DropInLines drop;
            for (auto& line : drop.lines)
                line = static_cast<int8_t>(in.Below(9) - 1);
            return drop;
    }
}

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    uint64_t seed = 0;
    rules::State state = StartOf(in, seed);
    SeededRandom random(seed);
    rules::History history{state};
    rules::Events events;
    // Each round reads at least one byte, so the loop ends with the input, and 256 moves bound the
    // time a long input takes.
    for (int moves = 0; !in.empty() && moves < 256; ++moves) {
        rules::State before = state;
        size_t historyBefore = history.size();
        events.clear();
        // Now and then the passes alone, as the scene runs them on a board it set up.
        if (uint8_t b = in.Next(); b >= 0xF0 && !state.gameOver) {
            uint64_t candidates = 0;
            for (int i = 0; i < 8; ++i)
                candidates = candidates << 8 | in.Next();
            // The byte that chose this branch also carries its arguments: 0xFB passes 3 and true.
            rules::ResolveInPlace(state, candidates, b & 7, b & 8, history, random, &events);
        } else {
            // The byte tested above is used up here; MoveOf reads the next one for the move.
            rules::ApplyInPlace(state, MoveOf(in, state), history, random, &events);
        }
        // Checked first, because front() below needs at least one event.
        if (events.empty())
            Fail("no events", "a move always says what it did");
        // A refusal must be the only event. The checks after this block compare a played move with
        // the state before it, so a refused one skips them.
        if (std::holds_alternative<rules::Refused>(events.front())) {
            if (!(state == before) || history.size() != historyBefore || events.size() != 1)
                Fail("refused", "a refused move changed the game");
            continue;
        }
        if (std::string broken = rules::BrokenInvariant(before, state); !broken.empty())
            Fail("invariant", broken);
        if (std::string differs = rules::EventsDisagree(before, events, state); !differs.empty())
            Fail("playback", differs);
        if (history.empty())
            Fail("history", "the history lost its first entry");
    }
    return 0;
}
