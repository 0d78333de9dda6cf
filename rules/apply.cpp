// The moves and their cascade: landing, merge passes with rings, growth, bombs, gravity, coins, the next
// piece, saving and the history. Cells are sets of bits, so a pass allocates nothing.
#include "rules/apply.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "rules/piece_creator.h"
#include "rules/saturating.h"

namespace rules {

namespace {

using CellSet = uint64_t;

// The 1 must be 64 bits wide before the shift; a plain int could not reach the higher cells.
constexpr CellSet Bit(int cell) {
    return CellSet{1} << cell;
}

// Stops at INT_MAX. The comparison subtracts instead of adding, so it cannot overflow itself as
// long as coins is not negative: with a balance of INT_MAX - 3 and 5 coins, the balance exceeds
// INT_MAX - 5 and the result is INT_MAX.
int AddCoins(int balance, int coins) {
    return balance > INT_MAX - coins ? INT_MAX : balance + coins;
}

// Plays one move directly on the caller's state and reports each step as an event, in the order it
// happened. History, random source and event list may each be null: without a history nothing is
// recorded, without events nothing is reported, and without a random source the move ends once the
// board has settled.
class Cascade {
  public:
    Cascade(State& state, History* history, RandomSource* random, Events* out)
        : s_(state), g_(GeometryOf(state.board)), history_(history), random_(random), out_(out) {
        // The masks from before the move are the baseline, so RedrawStrips reports only what the
        // move changed.
        if (out_)
            for (int c = 0; c < kCells; ++c)
                strips_[static_cast<size_t>(c)] = static_cast<uint8_t>(StripMask(s_, c));
    }

    template <class E>
    void Emit(const E& e) {
        if (out_)
            out_->emplace_back(e);
    }

    void Refuse(Refusal why) { Emit(Refused{why}); }

    // Finds a landing cell for every piece cell before writing any number, so a false return
    // leaves the state untouched and the caller can still refuse the move. `lines` is indexed by
    // piece cell, `landing` by place in the sorted order.
    bool Drop(const std::array<int8_t, kMaxPieceCells>& lines) {
        const Piece& piece = s_.piece;
        int count = piece.CellCount(s_.board);
        const ShapeTurn& turn = piece.Cells(s_.board);
        // Higher piece cells choose first, so a piece keeps its order in a line it fills twice.
        std::array<int, kMaxPieceCells> order{0, 1, 2, 3};
        // Only the first `count` entries are real piece cells. Height keys 0, 2, 1 give the order
        // 1, 2, 0; equal keys keep their index order because the sort is stable.
        std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) {
            return turn.cells[static_cast<size_t>(a)].heightKey >
                   turn.cells[static_cast<size_t>(b)].heightKey;
        });
        std::array<int, kMaxPieceCells> landing{};
        CellSet taken = 0;
        for (int k = 0; k < count; ++k) {
            int at = lines[static_cast<size_t>(order[static_cast<size_t>(k)])];
            if (at < 0 || at >= kLines)
                return false;
            int cell = kNoCell;
            // Takes the free cell nearest the top, counting those already chosen by this piece. If
            // a line has its top two cells filled and gets two piece cells, the higher one takes
            // the third place and the other the fourth.
            for (int8_t c : g_.fromTop[static_cast<size_t>(at)])
                if (!s_.Occupied(c) && !(taken & Bit(c))) {
                    cell = c;
                    break;
                }
            if (cell == kNoCell)
                return false;
            taken |= Bit(cell);
            landing[static_cast<size_t>(k)] = cell;
        }
        for (int k = 0; k < count; ++k) {
            int pieceCell = order[static_cast<size_t>(k)];
            int cell = landing[static_cast<size_t>(k)];
            s_.number[static_cast<size_t>(cell)] = piece.numbers[static_cast<size_t>(pieceCell)];
            Emit(Landed{cell, piece.numbers[static_cast<size_t>(pieceCell)], pieceCell});
        }
        // The landed cells are the first pass's only candidates, so a drop's first merge must
        // contain one of them.
        Resolve(taken, false);
        return true;
    }

    // Merge passes until none finds a group, then the end of the move.
    void Resolve(CellSet firstCandidates, bool byTool, int chain = 0) {
        // Each pass first finishes the previous merge: best score, coins, then gravity, and only
        // then the search. The last pass finds no group but is still needed to pay and close the
        // gaps of the final merge.
        for (int pass = 0;; ++pass) {
            Emit(PassStarted{pass, chain});
            if (s_.score > s_.best) {
                s_.best = s_.score;
                Emit(BestScore{s_.best});
            }
            PayCoins(chain);
            bool slid = Gravity();
            RedrawStrips(slid);
            // After a merge, slides can bring equal numbers together anywhere, so later passes
            // search the whole board. A tool does so from its first pass, as it has no landed
            // cells.
            CellSet candidates = pass == 0 && !byTool ? firstCandidates : OccupiedCells();
            CellSet group = FindGroup(candidates);
            if (std::popcount(group) < 3)
                break;
            // Raised before the merge, so a move's first merge scores with a chain of 1, not 0.
            ++chain;
            Merge(group, chain);
        }
        Emit(Settled{byTool});
        RedrawStrips(false);
        // PreviewDrop ends here, with the board settled but no new piece drawn and nothing saved.
        if (!random_)
            return;
        // A tool leaves the waiting piece in place, so only a drop goes on to draw the next one.
        if (byTool)
            Save(true);
        else
            NextPieceOrGameOver(true);
    }

    void NextPieceOrGameOver(bool withHistory) {
        Piece next = NextPiece(s_, *random_);
        // Shape 0 means that no piece could be given. The game ends without a Save, so the
        // finished board gets neither a history entry nor a Saved event.
        if (next.shape == 0) {
            s_.piece = Piece{};
            s_.gameOver = true;
            Emit(GameOver{});
            return;
        }
        // The piece is set before saving, so a history entry holds a board together with the piece
        // waiting on it. Withdraw relies on that pair.
        s_.piece = next;
        Emit(NewPiece{next});
        Save(withHistory);
    }

    // The history gets a full copy of the state as it is now, so all changes of the move must be
    // made before this call.
    void Save(bool withHistory) {
        if (withHistory && history_)
            history_->push_back(s_);
        Emit(Saved{withHistory});
    }

    // `price` refers to the entry in the state's prices and is raised in place, which is why the
    // paid amount is copied first. With 250 coins and a price of 100, 150 coins remain and the
    // event carries both the 100 paid and the new price.
    bool Pay(Tool tool, int& price) {
        if (s_.coins < price) {
            Refuse(Refusal::NotEnoughCoins);
            return false;
        }
        int paid = price;
        s_.coins = std::max(0, s_.coins - price);
        price = NextPrice(price);
        Emit(Paid{tool, paid, s_.coins, price});
        return true;
    }

    void Hammer(int cell) {
        // Checked before paying, so a strike on an empty cell costs nothing.
        if (cell < 0 || cell >= kCells || !s_.Occupied(cell))
            return Refuse(Refusal::EmptyCell);
        if (!Pay(Tool::Hammer, s_.prices.hammer))
            return;
        Emit(Smashed{cell, s_.number[static_cast<size_t>(cell)]});
        s_.number[static_cast<size_t>(cell)] = kEmpty;
        // The 0 candidates are not used: with byTool set, the first pass already searches every
        // occupied cell, after gravity has closed the gap.
        Resolve(0, true);
    }

    void Refresh() {
        if (!Pay(Tool::Refresh, s_.prices.refresh))
            return;
        // No history entry is made, so the latest entry still holds the piece from before the
        // refresh. If no piece can be given, a paid refresh ends the game like a drop.
        NextPieceOrGameOver(false);
    }

    // The last history entry is the present position and the one before it is the goal, hence the
    // minimum of two. With entries A, B, C, C is dropped, B's board and piece are copied, B is
    // dropped too, and Save adds the mixed state in its place, leaving two entries.
    void Withdraw() {
        if (!history_ || history_->size() < 2)
            return Refuse(Refusal::NothingToWithdraw);
        if (!Pay(Tool::Withdraw, s_.prices.withdraw))
            return;
        // Score, coins, cap and prices stay; the board and the piece go back one move.
        history_->pop_back();
        // A reference into the history, so its fields must be copied before the second pop_back
        // removes the entry.
        const State& back = history_->back();
        s_.number = back.number;
        s_.piece = back.piece;
        s_.piece.turn = 0;
        history_->pop_back();
        // The + 1 counts the entry that the Save below is about to add.
        Emit(Restored{static_cast<int>(history_->size()) + 1});
        RedrawStrips(false);
        Save(true);
    }

    void Continue() {
        s_.gameOver = false;
        s_.continued = true;
        Emit(Continued{});
        // Cleared before the next piece is chosen, so the choice sees the new room. Resolve is not
        // called, so remaining numbers neither slide nor merge until a later move.
        for (int8_t cell : g_.continueCells)
            Clear(cell);
        NextPieceOrGameOver(true);
        RedrawStrips(false);
    }

  private:
    CellSet OccupiedCells() const {
        CellSet set = 0;
        for (int c = 0; c < kCells; ++c)
            if (s_.Occupied(c))
                set |= Bit(c);
        return set;
    }

    // Pays for the merge of the previous pass. Chains of 1 and 2 earn nothing, 3 earns 1 coin and
    // 5 earns 3. Points turn into whole coins and the rest is kept for later: 2 * kPointsPerCoin +
    // 1 points pay 2 coins and leave 1. Before the first merge there is no cell for coins to come
    // from, so nothing is paid.
    void PayCoins(int chain) {
        if (s_.lastTarget == kNoCell)
            return;
        if (chain > 2) {
            s_.coins = AddCoins(s_.coins, chain - 2);
            Emit(ChainCoins{chain - 2, s_.lastTarget, s_.coins});
        }
        if (s_.coinPoints >= kPointsPerCoin) {
            int coins = s_.coinPoints / kPointsPerCoin;
            s_.coinPoints %= kPointsPerCoin;
            s_.coins = AddCoins(s_.coins, coins);
            Emit(PointCoins{coins, s_.lastTarget, s_.coins});
        }
    }

    // Every free cell takes the nearest number below it in its line, line by line from the top.
    bool Gravity() {
        // Numbers keep their order within a line: 3, empty, empty, 5 from the top becomes 3, 5,
        // empty, empty with one slide.
        bool slid = false;
        for (const auto& line : g_.fromTop)
            for (int depth = 0; depth < kLineCells; ++depth) {
                int to = line[static_cast<size_t>(depth)];
                if (s_.Occupied(to))
                    continue;
                int from = kNoCell;
                for (int below = depth + 1; below < kLineCells && from == kNoCell; ++below)
                    if (s_.Occupied(line[static_cast<size_t>(below)]))
                        from = line[static_cast<size_t>(below)];
                // Nothing lies below this gap, so the rest of the line is empty too.
                if (from == kNoCell)
                    break;
                int n = s_.number[static_cast<size_t>(from)];
                s_.number[static_cast<size_t>(to)] = static_cast<int8_t>(n);
                s_.number[static_cast<size_t>(from)] = kEmpty;
                slid = true;
                Emit(Slid{from, to, n});
            }
        return slid;
    }

    void RedrawStrips(bool afterSlides) {
        if (!out_)
            return;
        for (int c = 0; c < kCells; ++c) {
            auto mask = static_cast<uint8_t>(StripMask(s_, c));
            if (mask == strips_[static_cast<size_t>(c)])
                continue;
            // The stored mask moves along with the report, so the next call compares with what was
            // last announced.
            strips_[static_cast<size_t>(c)] = mask;
            Emit(Strips{c, mask, afterSlides});
        }
    }

    // The cells connected to `cell` through equal numbers, or none when it has no equal neighbour.
    CellSet Component(int cell) const {
        // The start cell must be occupied: empty cells all hold the same value and would join up
        // as a group.
        int n = s_.number[static_cast<size_t>(cell)];
        CellSet set = Bit(cell);
        std::array<int8_t, kCells> stack;
        int top = 0;
        stack[static_cast<size_t>(top++)] = static_cast<int8_t>(cell);
        while (top > 0) {
            int c = stack[static_cast<size_t>(--top)];
            for (int d = 0; d < g_.directions; ++d) {
                int next = g_.neighbour[static_cast<size_t>(c)][static_cast<size_t>(d)];
                if (next == kNoCell || (set & Bit(next)) || s_.number[static_cast<size_t>(next)] != n)
                    continue;
                // Marked when pushed, not when popped, so each cell enters the stack at most once
                // and kCells places are enough.
                set |= Bit(next);
                stack[static_cast<size_t>(top++)] = static_cast<int8_t>(next);
            }
        }
        return set == Bit(cell) ? 0 : set;
    }

    // The cell with the lowest rank, or kNoCell for an empty set. Cells are visited by rising
    // index and only a strictly lower rank replaces the best, so equal ranks go to the lower
    // index.
    template <class Rank>
    static int First(CellSet set, const Rank& rank) {
        int best = kNoCell;
        for (CellSet left = set; left; left &= left - 1) {
            int c = std::countr_zero(left);
            if (best == kNoCell || rank[static_cast<size_t>(c)] < rank[static_cast<size_t>(best)])
                best = c;
        }
        return best;
    }

    // Of all groups of three or more reachable from the candidates, the one holding the lowest cell (ties
    // by the board's rule) merges in this pass.
    CellSet FindGroup(CellSet candidates) const {
        CellSet all = 0, seen = 0;
        for (CellSet left = candidates; left; left &= left - 1) {
            int c = std::countr_zero(left);
            if ((seen & Bit(c)) || !s_.Occupied(c))
                continue;
            CellSet group = Component(c);
            // Component returns 0 for a lone cell, so its own bit is added by hand.
            seen |= group | Bit(c);
            if (std::popcount(group) > 2)
                all |= group;
        }
        if (!all)
            return 0;
        // `all` mixes the cells of every large group, so the chosen cell's own group is collected
        // again. The other groups wait for later passes, which search the whole board.
        return Component(First(all, g_.chosenRank));
    }

    void Merge(CellSet group, int chain) {
        int target = First(group, g_.finalRank);
        int number = s_.number[static_cast<size_t>(target)];
        int size = std::popcount(group);
        // A second merge in a chain, with four cells of number 5, scores 2 * 4 * 5 = 40.
        int points = chain * size * number;
        s_.score = AddSaturating(s_.score, points);
        s_.coinPoints = AddSaturating(s_.coinPoints, points);
        Emit(Merged{target, number, size, chain, points, s_.score});
        // Has to run before the target grows, because the flights report the old number. It
        // empties every cell of the group except the target.
        Rings(group, target);
        int made = number + 1;
        s_.number[static_cast<size_t>(target)] = static_cast<int8_t>(made);
        Emit(Grew{target, made});
        // New numbers reach one above the highest made so far, up to ten.
        if (made >= s_.cap && s_.cap <= 9) {
            // With a cap of 5, making a 5 raises it to 6, and making a 7 raises it to 8.
            s_.cap = std::min(made + 1, kTopCap);
            Emit(CapRaised{s_.cap});
        }
        // Kept for PayCoins in the next pass; it names the cell the coins come from even if the
        // bomb below empties it.
        s_.lastTarget = static_cast<int8_t>(target);
        if (made == kBomb) {
            Emit(Bombed{target});
            // A band may be shorter than its array; kNoCell marks its end. Its cells, the bomb
            // included, are cleared without scoring.
            for (int8_t cell : g_.band[static_cast<size_t>(target)]) {
                if (cell == kNoCell)
                    break;
                Clear(cell);
            }
            RedrawStrips(false);
        }
    }

    // Ring 0 is the target, ring k the group's cells next to ring k - 1 and in no ring yet. The rings fly
    // inwards from the outermost, each cell to its first neighbour in the next inner ring.
    void Rings(CellSet group, int target) {
        // `cells` lists the group ring by ring, and ring r lies from start[r] up to start[r + 1].
        // A target with two neighbours in the group and one cell beyond them gives starts 0, 1, 3,
        // 4 and three rings, so ring 2 flies first and ring 1 after it.
        std::array<int8_t, kCells> cells;
        std::array<int, kCells + 1> start{};
        std::array<CellSet, kCells> ringSet{};
        int count = 0, rings = 1;
        cells[static_cast<size_t>(count++)] = static_cast<int8_t>(target);
        start[1] = 1;
        ringSet[0] = Bit(target);
        CellSet placed = Bit(target);
        while (placed != group) {
            int ringStart = count;
            for (int i = start[static_cast<size_t>(rings - 1)]; i < start[static_cast<size_t>(rings)]; ++i)
                for (int d = 0; d < g_.directions; ++d) {
                    int next = g_.neighbour[static_cast<size_t>(cells[static_cast<size_t>(i)])]
                                           [static_cast<size_t>(d)];
                    if (next == kNoCell || !(group & Bit(next)) || (placed & Bit(next)))
                        continue;
                    placed |= Bit(next);
                    ringSet[static_cast<size_t>(rings)] |= Bit(next);
                    cells[static_cast<size_t>(count++)] = static_cast<int8_t>(next);
                }
            // An empty ring can lead to no further cells, so without this stop the loop would
            // never end.
            if (count == ringStart)
                break;
            start[static_cast<size_t>(++rings)] = count;
        }
        int number = s_.number[static_cast<size_t>(target)];
        for (int ring = rings - 1; ring >= 1; --ring)
            for (int i = start[static_cast<size_t>(ring)]; i < start[static_cast<size_t>(ring + 1)]; ++i) {
                int from = cells[static_cast<size_t>(i)];
                for (int d = 0; d < g_.directions; ++d) {
                    int to = g_.neighbour[static_cast<size_t>(from)][static_cast<size_t>(d)];
                    if (to != kNoCell && (ringSet[static_cast<size_t>(ring - 1)] & Bit(to))) {
                        Emit(Flew{from, to, ring, number});
                        break;
                    }
                }
                s_.number[static_cast<size_t>(from)] = kEmpty;
            }
    }

    void Clear(int cell) {
        // Lets bands and continue cells name empty cells without raising events for them.
        if (!s_.Occupied(cell))
            return;
        Emit(Cleared{cell, s_.number[static_cast<size_t>(cell)]});
        s_.number[static_cast<size_t>(cell)] = kEmpty;
    }

    State& s_;
    const Geometry& g_;
    History* history_;
    RandomSource* random_;
    Events* out_;
    // The masks last reported for each cell; filled and used only when there is an event list.
    std::array<uint8_t, kCells> strips_{};
};

struct Dispatch {
    Cascade& cascade;
    State& s;

    void operator()(const Drop& m) { (*this)(DropInLines{LinesOf(s.piece, s.board, m.line)}); }
    void operator()(const DropInLines& m) {
        // A false return has changed nothing, which is what allows the refusal this late.
        if (!cascade.Drop(m.lines))
            cascade.Refuse(Refusal::DoesNotFit);
    }
    void operator()(const Turn&) {
        // Wraps round: with four turns, 3 goes back to 0. Turning is not saved and adds no history
        // entry.
        s.piece.turn = static_cast<int8_t>((s.piece.turn + 1) % ShapeOf(s.board, s.piece.shape).turns);
        cascade.Emit(Turned{s.piece.turn});
    }
    void operator()(const Hammer& m) { cascade.Hammer(m.cell); }
    void operator()(const Refresh&) { cascade.Refresh(); }
    void operator()(const Withdraw&) { cascade.Withdraw(); }
    void operator()(const Continue&) { cascade.Continue(); }
};

}  // namespace

// Bit d is set when the neighbour in direction d holds the same number, so matches in directions 0
// and 2 give 1 + 4 = 5. An empty cell has no strips, even beside other empty ones.
int StripMask(const State& state, int cell) {
    if (!state.Occupied(cell))
        return 0;
    const Geometry& g = GeometryOf(state.board);
    int mask = 0;
    for (int d = 0; d < g.directions; ++d) {
        int next = g.neighbour[static_cast<size_t>(cell)][static_cast<size_t>(d)];
        if (next != kNoCell &&
            state.number[static_cast<size_t>(next)] == state.number[static_cast<size_t>(cell)])
            mask |= 1 << d;
    }
    return mask;
}

void ApplyInPlace(State& state, const Move& move, History& history, RandomSource& random, Events* events) {
    Cascade cascade(state, &history, &random, events);
    bool isContinue = std::holds_alternative<Continue>(move);
    // Continue is accepted only after the game has ended, and every other move only before.
    if (state.gameOver != isContinue)
        return cascade.Refuse(state.gameOver ? Refusal::GameIsOver : Refusal::GameIsNotOver);
    // Without a waiting piece even the tools are refused. This also keeps shape 0 away from the
    // drop and turn code.
    if (!isContinue && state.piece.shape == 0)
        return cascade.Refuse(Refusal::GameIsOver);
    // Every refusal comes before the move changes anything.
    std::visit(Dispatch{cascade, state}, move);
}

void ResolveInPlace(State& state, uint64_t candidates, int chain, bool byTool, History& history,
                    RandomSource& random, Events* events) {
    if (state.gameOver)
        return;
    // Bits beyond the board would be read as cell indices past the end of the number array.
    constexpr CellSet kBoard = (CellSet{1} << kCells) - 1;
    Cascade(state, &history, &random, events).Resolve(candidates & kBoard, byTool, std::max(chain, 0));
}

// Only the state is copied. The history and the random source are the caller's own and do advance.
Outcome Apply(const State& state, const Move& move, History& history, RandomSource& random) {
    Outcome out{state, {}};
    ApplyInPlace(out.state, move, history, random, &out.events);
    return out;
}

// Plays the drop on the state it is given, merges, score and coins included, so the caller reads
// the result there and must pass a copy to keep the original. No piece is drawn and no history is
// written.
bool PreviewDrop(State& state, int line) {
    if (state.gameOver || state.piece.shape == 0)
        return false;
    Cascade cascade(state, nullptr, nullptr, nullptr);
    return cascade.Drop(LinesOf(state.piece, state.board, line));
}

// Results may lie outside the board, even below 0; Drop checks each line it uses and fails.
// Entries past the piece's cell count are filled in too, but Drop does not read them.
std::array<int8_t, kMaxPieceCells> LinesOf(const Piece& piece, Board board, int line) {
    std::array<int8_t, kMaxPieceCells> lines{};
    const ShapeTurn& turn = piece.Cells(board);
    for (size_t k = 0; k < lines.size(); ++k)
        lines[k] = static_cast<int8_t>(line + turn.cells[k].lineOffset);
    return lines;
}

}  // namespace rules
