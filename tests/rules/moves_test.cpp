// The rules of one move, as tables of (board, piece, move) -> (board, score, coins, cap, events), with no
// scene and no frames; then whole move sequences: withdraw, continue, and seeded random play.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "board/rules_random.h"
#include "rules/apply.h"
#include "rules/invariants.h"
#include "rules/piece_creator.h"
#include "support/rules_text.h"

namespace {

using rules::Board;
using rules_text::Cell;
using rules_text::Describe;
using rules_text::Lines;

// Checks single moves and move sequences against the rules core on the hexagon and the square
// board. Positions written as text become a state through rules_text, and Lines and Describe turn
// the result back into text, so an expectation shows the board and the exact order of events.
// Apply hands back a new state while ApplyInPlace changes the one it is given; both work on the
// caller's history and seeded generator, so state, history and generator belong together for as
// long as a game runs.
constexpr Board kHex = Board::Hexagon;
constexpr Board kSquare = Board::Square;

// Builds a piece from its shape and its numbers in cell order; slots the list does not fill keep
// their default. Which number lands on top depends on the board: unturned, shape 1 with 2, 3, 4
// puts the 2 highest on the square board, while 1, 3, 4 puts the 4 highest on the hexagon board.
rules::Piece P(int shape, std::initializer_list<int> numbers, int turn = 0) {
    rules::Piece p;
    p.shape = static_cast<int8_t>(shape);
    p.turn = static_cast<int8_t>(turn);
    size_t k = 0;
    for (int n : numbers)
        p.numbers[k++] = static_cast<int8_t>(n);
    return p;
}

// The parts of a starting state that a row may change. Rows fill it by position: {30} sets the
// coins alone, {100, 5, 95, 0} also sets 95 coin points and cell 0 as the last target. Reordering
// the members would change the meaning of those rows.
struct Start {
    int coins = 100;
    int cap = 5;
    int coinPoints = 0;
    int lastTarget = rules::kNoCell;
};

// One row of the table. start comes last and has a default, which lets a row leave it out.
struct Case {
    const char* what;
    Board board;
    const char* cells;
    rules::Piece piece;
    rules::Move move;
    const char* wantCells;
    int score, coins, cap;
    const char* events;
    Start start = {};
};

// The cap is taken from start and not worked out from the cells, so a row may drop 9s under a cap
// of 5.
rules::State StateOf(const Case& c) {
    rules::State s = rules_text::Board(c.board, c.cells);
    s.piece = c.piece;
    s.coins = c.start.coins;
    s.cap = c.start.cap;
    s.coinPoints = c.start.coinPoints;
    s.lastTarget = static_cast<int8_t>(c.start.lastTarget);
    return s;
}

const Case kCases[] = {
    // clang-format off
    {"three 4s in a line merge into the highest, which becomes 5 and raises the cap",
     kHex, "||||||", P(1, {4, 4, 4}), rules::Drop{3}, "|||5|||", 12, 100, 6,
     "land:3.0=4 land:3.1=4 land:3.2=4 pass:0 merge:3x4@3.0*1+12 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=5 "
     "cap:6 pass:1 best:12 settled piece saved+"},
    {"the same on the square board",
     kSquare, "||||||", P(1, {4, 4, 4}), rules::Drop{3}, "|||5|||", 12, 100, 6,
     "land:3.0=4 land:3.1=4 land:3.2=4 pass:0 merge:3x4@3.0*1+12 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=5 "
     "cap:6 pass:1 best:12 settled piece saved+"},
    {"the first pass looks only at the landed cells: an old group stays",
     kHex, "||||||222", P(1, {1, 3, 4}), rules::Drop{0}, "431||||||222", 0, 100, 5,
     "land:0.0=4 land:0.1=3 land:0.2=1 pass:0 settled piece saved+"},
    {"two groups on a level: the hexagon board merges the left one first",
     kHex, "222|||1|||222", P(1, {1, 2, 3}), rules::Hammer{Cell(kHex, 3, 0)}, "3||||||3", 18, 75, 5,
     "paid:hammer:25=75>50 smash:3.0 pass:0 merge:3x2@0.0*1+6 fly:0.2>0.1/2 fly:0.1>0.0/1 grow:0.0=3 "
     "pass:1 best:6 merge:3x2@6.0*2+12 fly:6.2>6.1/2 fly:6.1>6.0/1 grow:6.0=3 pass:2 best:18 "
     "settled:tool saved+"},
    {"two groups on a level: the square board merges the right one first",
     kSquare, "222|||1|||222", P(1, {1, 2, 3}), rules::Hammer{Cell(kSquare, 3, 0)}, "3||||||3", 18, 75, 5,
     "paid:hammer:25=75>50 smash:3.0 pass:0 merge:3x2@6.0*1+6 fly:6.2>6.1/2 fly:6.1>6.0/1 grow:6.0=3 "
     "pass:1 best:6 merge:3x2@0.0*2+12 fly:0.2>0.1/2 fly:0.1>0.0/1 grow:0.0=3 pass:2 best:18 "
     "settled:tool saved+"},
    {"a grown 3 between two 3s merges again with multiplier 2",
     kSquare, "3||3||||", P(1, {2, 2, 2}), rules::Drop{1}, "4||||||", 24, 100, 5,
     "land:1.0=2 land:1.1=2 land:1.2=2 pass:0 merge:3x2@1.0*1+6 fly:1.2>1.1/2 fly:1.1>1.0/1 grow:1.0=3 "
     "pass:1 best:6 merge:3x3@0.0*2+18 fly:2.0>1.0/2 fly:1.0>0.0/1 grow:0.0=4 pass:2 best:24 settled "
     "piece saved+"},
    {"a grown 3 touching one 3 ends the move",
     kSquare, "3||||||", P(1, {2, 2, 2}), rules::Drop{1}, "3|3|||||", 6, 100, 5,
     "land:1.0=2 land:1.1=2 land:1.2=2 pass:0 merge:3x2@1.0*1+6 fly:1.2>1.1/2 fly:1.1>1.0/1 grow:1.0=3 "
     "pass:1 best:6 settled piece saved+"},
    {"95 coin points and a merge worth 12 pay one coin on the next pass and keep 7",
     kSquare, "||||||", P(1, {4, 4, 4}), rules::Drop{3}, "|||5|||", 12, 101, 6,
     "land:3.0=4 land:3.1=4 land:3.2=4 pass:0 merge:3x4@3.0*1+12 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=5 "
     "cap:6 pass:1 best:12 pointcoins:1@3.0 settled piece saved+",
     {100, 5, 95, 0}},
    {"the third merge of a move pays one chain coin, the fourth two more",
     kSquare, "4|34|23||2||", P(1, {1, 1, 1}), rules::Drop{3}, "5||||||", 90, 103, 6,
     "land:3.0=1 land:3.1=1 land:3.2=1 pass:0 merge:3x1@3.0*1+3 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=2 "
     "pass:1 best:3 merge:3x2@2.0*2+12 fly:4.0>3.0/2 fly:3.0>2.0/1 grow:2.0=3 pass:2 best:15 "
     "merge:3x3@1.0*3+27 fly:2.1>2.0/2 fly:2.0>1.0/1 grow:1.0=4 pass:3 best:42 chaincoins:1@1.0 "
     "merge:3x4@0.0*4+48 fly:1.1>1.0/2 fly:1.0>0.0/1 grow:0.0=5 cap:6 pass:4 best:90 chaincoins:2@0.0 "
     "settled piece saved+"},
    {"three 9s make a bomb that clears the top zig-zag of the hexagon board",
     kHex, "17|2|3||4|5|6", P(1, {9, 9, 9}), rules::Drop{3}, "7||||||", 27, 100, 10,
     "land:3.0=9 land:3.1=9 land:3.2=9 pass:0 merge:3x9@3.0*1+27 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=10 "
     "cap:10 bomb:3.0 clear:0.0 clear:1.0 clear:2.0 clear:3.0 clear:4.0 clear:5.0 clear:6.0 pass:1 "
     "best:27 slide:0.1>0.0 settled piece saved+",
     {100, 9}},
    {"a square bomb clears its row and the one below",
     kSquare, "123|4|5||6|7|8", P(1, {9, 9, 9}), rules::Drop{3}, "3||||||", 27, 100, 10,
     "land:3.0=9 land:3.1=9 land:3.2=9 pass:0 merge:3x9@3.0*1+27 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=10 "
     "cap:10 bomb:3.0 clear:0.0 clear:0.1 clear:1.0 clear:2.0 clear:3.0 clear:4.0 clear:5.0 clear:6.0 "
     "pass:1 best:27 slide:0.2>0.0 settled piece saved+"},
    {"a bomb with the cap at ten leaves it there",
     kSquare, "||||||", P(1, {9, 9, 9}), rules::Drop{3}, "||||||", 27, 100, 10,
     "land:3.0=9 land:3.1=9 land:3.2=9 pass:0 merge:3x9@3.0*1+27 fly:3.2>3.1/2 fly:3.1>3.0/1 grow:3.0=10 "
     "bomb:3.0 clear:3.0 pass:1 best:27 settled piece saved+",
     {100, 10}},
    {"the hammer pays only its price, doubles it, and gravity closes the gap",
     kSquare, "123||||||", P(1, {1, 2, 3}), rules::Hammer{Cell(kSquare, 0, 0)}, "23||||||", 0, 5, 5,
     "paid:hammer:25=5>50 smash:0.0 pass:0 slide:0.1>0.0 slide:0.2>0.1 settled:tool saved+",
     {30}},
    {"a hammer in the middle of a line lets the rest slide up and merge, scored from multiplier 1",
     kSquare, "212|2|||||", P(1, {1, 2, 3}), rules::Hammer{Cell(kSquare, 0, 1)}, "3||||||", 6, 75, 5,
     "paid:hammer:25=75>50 smash:0.1 pass:0 slide:0.2>0.1 merge:3x2@0.0*1+6 fly:1.0>0.0/1 fly:0.1>0.0/1 "
     "grow:0.0=3 pass:1 best:6 settled:tool saved+"},
    {"the hammer beside the numbers costs nothing",
     kHex, "1||||||", P(1, {1, 2, 3}), rules::Hammer{Cell(kHex, 0, 1)}, "1||||||", 0, 30, 5,
     "refused:empty",
     {30}},
    {"a hammer without the coins for it opens the store",
     kHex, "1||||||", P(1, {1, 2, 3}), rules::Hammer{Cell(kHex, 0, 0)}, "1||||||", 0, 20, 5,
     "refused:no-coins",
     {20}},
    {"refresh pays, draws a new piece and saves without a history entry",
     kHex, "1||||||", P(1, {1, 2, 3}), rules::Refresh{}, "1||||||", 0, 5, 5,
     "paid:refresh:25=5>50 piece saved",
     {30}},
    {"a piece with three cells in a line of two free cells does not land",
     kSquare, "1234567||||||", P(1, {1, 2, 3}), rules::Drop{0}, "1234567||||||", 0, 100, 5,
     "refused:no-fit"},
    {"a piece two lines wide cannot hang over the right edge",
     kHex, "||||||", P(2, {1, 2, 3}), rules::Drop{6}, "||||||", 0, 100, 5,
     "refused:no-fit"},
    {"a hexagon piece turns in sixths and comes back after six",
     kHex, "||||||", P(3, {1, 2, 3, 4}, 5), rules::Turn{}, "||||||", 0, 100, 5,
     "turned:0"},
    {"a square piece turns in quarters",
     kSquare, "||||||", P(2, {1, 2, 3}, 2), rules::Turn{}, "||||||", 0, 100, 5,
     "turned:3"},
    {"a continue while the game goes on is refused",
     kHex, "||||||", P(1, {1, 2, 3}), rules::Continue{}, "||||||", 0, 100, 5,
     "refused:not-over"},
    // clang-format on
};

class MoveTable : public ::testing::TestWithParam<Case> {};

// Runs one row through Apply. A refused move must leave state and history as they were; an
// accepted one must also keep the invariants that tie the state after the move to the one before.
TEST_P(MoveTable, BoardScoreCoinsCapAndEvents) {
    const Case& c = GetParam();
    rules::State before = StateOf(c);
    // The current position is itself the first entry, so a history of one holds nothing to go back
    // to.
    rules::History history{before};
    SeededRandom random(1);
    rules::Outcome out = rules::Apply(before, c.move, history, random);
    EXPECT_EQ(Lines(out.state), c.wantCells);
    EXPECT_EQ(out.state.score, c.score);
    EXPECT_EQ(out.state.coins, c.coins);
    EXPECT_EQ(out.state.cap, c.cap);
    EXPECT_EQ(Describe(c.board, out.events), c.events);
    if (std::holds_alternative<rules::Refused>(out.events.front())) {
        EXPECT_EQ(out.state, before);
        EXPECT_EQ(history.size(), 1u);
    } else {
        EXPECT_EQ(rules::BrokenInvariant(before, out.state), "");
    }
}

// Tests are numbered by the row's place in the table, so a row put in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Rules, MoveTable, ::testing::ValuesIn(kCases));

// 30 coins pay the first hammer at 25 and leave 5, and the price rises to 50. By then the 2 has
// slid into the smashed cell, so the second blow is refused for its price and not for an empty
// cell.
TEST(Moves, CoinPointsCarryOverAndTheHammersDoubledPriceIsRefusedWithTooFewCoins) {
    rules::State s = rules_text::Board(kSquare, "123||||||");
    s.piece = P(1, {1, 2, 3});
    s.coins = 30;
    rules::History history{s};
    SeededRandom random(1);
    rules::ApplyInPlace(s, rules::Hammer{Cell(kSquare, 0, 0)}, history, random, nullptr);
    EXPECT_EQ(s.prices.hammer, 50);
    rules::Outcome again = rules::Apply(s, rules::Hammer{Cell(kSquare, 0, 0)}, history, random);
    EXPECT_EQ(Describe(kSquare, again.events), "refused:no-coins");
}

// A payment normally doubles the price. At kHighestPrice it has to stay, and the coins start at
// INT_MAX so that it can be paid.
TEST(Moves, TheHighestPriceIsPaidAndStays) {
    // One doubling more would pass the top of an int.
    rules::State s = rules_text::Board(kSquare, "123||||||");
    s.piece = P(1, {1, 2, 3});
    s.coins = INT_MAX;
    s.prices.hammer = rules::kHighestPrice;
    rules::History history{s};
    SeededRandom random(1);
    rules::ApplyInPlace(s, rules::Hammer{Cell(kSquare, 0, 0)}, history, random, nullptr);
    EXPECT_EQ(s.coins, INT_MAX - rules::kHighestPrice);
    EXPECT_EQ(s.prices.hammer, rules::kHighestPrice);
    EXPECT_TRUE(rules::IsPrice(s.prices.hammer));
}

// A withdraw brings back the numbers and the piece of the entry before, while score and coins stay
// those of the present. The turn adds no entry, so the start and two drops make three, and the
// piece returns as it lay before that turn.
TEST(Moves, WithdrawTakesBackTheLastMoveButKeepsScoreCoinsAndCap) {
    SeededRandom random(4);
    rules::State s = rules::NewGame(kHex, 100, 0, random);
    rules::History history{s};
    EXPECT_EQ(Describe(kHex, rules::Apply(s, rules::Withdraw{}, history, random).events),
              "refused:no-history");
    rules::ApplyInPlace(s, rules::Drop{0}, history, random, nullptr);
    rules::State afterFirst = s;
    rules::ApplyInPlace(s, rules::Turn{}, history, random, nullptr);
    rules::ApplyInPlace(s, rules::Drop{4}, history, random, nullptr);
    ASSERT_EQ(history.size(), 3u);
    s.score = 500;  // a score the withdraw must not roll back
    rules::Outcome out = rules::Apply(s, rules::Withdraw{}, history, random);
    EXPECT_EQ(out.state.number, afterFirst.number);
    EXPECT_EQ(out.state.piece, afterFirst.piece);
    EXPECT_EQ(out.state.score, 500);
    EXPECT_EQ(out.state.coins, 75);
    EXPECT_EQ(out.state.prices.withdraw, 50);
    EXPECT_EQ(history.size(), 2u);
    // The entry that is now last has been rewritten with the present score, coins and price; it is
    // no longer what the first drop saved.
    EXPECT_EQ(history.back(), out.state);
    EXPECT_EQ(Describe(kHex, out.events), "paid:withdraw:25=75>50 restored:2 saved+");
}

// A refresh makes no entry, so the start and the drop are the only two. Taking back the drop
// therefore drops the refreshed piece as well, and the start's board and piece return.
TEST(Moves, RefreshLeavesTheHistorySoAWithdrawGoesBackPastIt) {
    SeededRandom random(6);
    rules::State s = rules::NewGame(kSquare, 100, 0, random);
    rules::History history{s};
    rules::ApplyInPlace(s, rules::Drop{2}, history, random, nullptr);
    rules::ApplyInPlace(s, rules::Refresh{}, history, random, nullptr);
    EXPECT_EQ(history.size(), 2u);
    rules::ApplyInPlace(s, rules::Withdraw{}, history, random, nullptr);
    EXPECT_EQ(s.number, history.front().number);
    EXPECT_EQ(s.piece, history.front().piece);
}

// Digs three cells out of a full board and drops a piece with the very numbers that were there,
// which must rebuild the board without a merge. The game then ends: shape 0 stands for no piece,
// and the history stays at its one entry.
TEST(Moves, ADropThatFillsTheBoardEndsTheGameWithoutAPieceOrASave) {
    for (Board board : {kHex, kSquare}) {
        rules::State full = rules_text::FullBoard(board);
        rules::State s = full;
        rules::Piece piece = P(1, {0, 0, 0});
        // The piece brings back the three lowest numbers of the middle line, highest first.
        const rules::ShapeTurn& cells = piece.Cells(board);
        // A cell's rank is how many of the piece's cells lie higher; rank 0 takes the number from
        // depth 6, rank 2 the one from depth 8. This suits both cell orders: on the square board
        // the first cell of the piece is the top one, on the hexagon board the last.
        for (int k = 0; k < 3; ++k) {
            int rank = 0;  // 0 for the highest piece cell
            for (int j = 0; j < 3; ++j)
                rank += cells.cells[static_cast<size_t>(j)].heightKey >
                        cells.cells[static_cast<size_t>(k)].heightKey;
            piece.numbers[static_cast<size_t>(k)] =
                full.number[static_cast<size_t>(Cell(board, 3, 6 + rank))];
        }
        for (int depth = 6; depth < 9; ++depth)
            s.number[static_cast<size_t>(Cell(board, 3, depth))] = rules::kEmpty;
        s.piece = piece;
        rules::History history{s};
        SeededRandom random(1);
        rules::Outcome out = rules::Apply(s, rules::Drop{3}, history, random);
        EXPECT_EQ(out.state.number, full.number);
        EXPECT_TRUE(out.state.gameOver);
        EXPECT_EQ(out.state.piece.shape, 0);
        EXPECT_EQ(history.size(), 1u);
        EXPECT_TRUE(Describe(board, out.events).ends_with("pass:0 settled gameover"));
        EXPECT_EQ(Describe(board, rules::Apply(out.state, rules::Turn{}, history, random).events),
                  "refused:over");
    }
}

// Each line of the full board keeps depths 0 to 3 and loses 4 to 8, so 7 lines x 5 cells give 35
// clear events. Unlike the drop that ended the game, the continue adds a history entry and draws a
// piece.
TEST(Moves, AContinueClearsTheFiveLowestCellsOfEveryLineAndDrawsAPiece) {
    for (Board board : {kHex, kSquare}) {
        rules::State s = rules_text::FullBoard(board);
        s.gameOver = true;
        rules::History history{s};
        SeededRandom random(3);
        rules::Outcome out = rules::Apply(s, rules::Continue{}, history, random);
        for (int line = 0; line < rules::kLines; ++line)
            for (int depth = 0; depth < rules::kLineCells; ++depth)
                EXPECT_EQ(out.state.Occupied(Cell(board, line, depth)), depth < 4) << line << "." << depth;
        EXPECT_FALSE(out.state.gameOver);
        EXPECT_TRUE(out.state.continued);
        EXPECT_NE(out.state.piece.shape, 0);
        EXPECT_EQ(history.size(), 2u);
        std::string events = Describe(board, out.events);
        EXPECT_TRUE(events.starts_with("continue clear:")) << events;
        EXPECT_TRUE(events.ends_with("piece saved+")) << events;
        // Counting events as well as looking at cells would show a cell cleared twice.
        size_t clears = 0;
        for (size_t at = events.find("clear:"); at != std::string::npos; at = events.find("clear:", at + 1))
            ++clears;
        EXPECT_EQ(clears, 35u);
    }
}

// A strip mask has one bit for each direction in which the neighbour holds the same number. On the
// square board 1 is left, and 4 and 8 are right and down; cell 0.0 has an equal cell beside it and
// below it, so its mask is 4 + 8 = 12.
TEST(Moves, StripsJoinEqualNeighboursAndFollowTheMove) {
    rules::State s = rules_text::Board(kSquare, "11|1|||||");
    EXPECT_EQ(rules::StripMask(s, Cell(kSquare, 0, 0)), (1 << 2) | (1 << 3));  // right and down
    EXPECT_EQ(rules::StripMask(s, Cell(kSquare, 1, 0)), 1 << 0);               // left
    EXPECT_EQ(rules::StripMask(s, Cell(kSquare, 2, 0)), 0);                    // free
    s.piece = P(1, {2, 3, 4});
    rules::History history{s};
    SeededRandom random(1);
    rules::Outcome out = rules::Apply(s, rules::Drop{3}, history, random);
    // Unequal numbers in a line of their own: no strip changes.
    EXPECT_EQ(Describe(kSquare, out.events, true),
              "land:3.0=2 land:3.1=3 land:3.2=4 pass:0 settled piece saved+");
    // A 1 landing beside the pair joins them; the merge then takes all strips of the group away.
    rules::State merged = rules_text::Board(kSquare, "11||||||");
    merged.piece = P(1, {1, 5, 6});
    out = rules::Apply(merged, rules::Drop{1}, history, random);
    std::string events = Describe(kSquare, out.events, true);
    // Before the drop 0.0 was joined only downwards, and the new 1 adds its right side. Cell 0.1
    // keeps the strip it had, so no event names it.
    EXPECT_NE(events.find("pass:0 strips:0.0=12 strips:1.0=1 merge:3x1@0.0*1+3"), std::string::npos)
        << events;
    EXPECT_NE(events.find("strips:0.0=0"), std::string::npos) << events;
}

// Random play on both boards: after every move the invariants hold. The seed is printed on failure.
TEST(Moves, SeededRandomPlayKeepsTheInvariants) {
    for (uint64_t seed = 1; seed <= 40; ++seed)
        for (Board board : {kHex, kSquare}) {
            // Moves are picked with a generator of their own, so picking one uses up none of the
            // draws the rules make.
            std::mt19937_64 choose(seed);
            SeededRandom random(seed);
            rules::State s = rules::NewGame(board, 200, 0, random);
            rules::History history{s};
            for (int move = 0; move < 400; ++move) {
                rules::Move m;
                // Out of ten: one turn, one hammer, one refresh or withdraw (a refresh one time in
                // four) and seven drops. Cells and lines are picked without a look at the board,
                // so refusals are tested too.
                switch (choose() % 10) {
                    case 0:
                        m = rules::Turn{};
                        break;
                    case 1:
                        m = rules::Hammer{static_cast<int>(choose() % rules::kCells)};
                        break;
                    case 2:
                        m = choose() % 4 == 0 ? rules::Move{rules::Refresh{}}
                                              : rules::Move{rules::Withdraw{}};
                        break;
                    default:
                        m = rules::Drop{static_cast<int>(choose() % rules::kLines)};
                }
                // The continue replaces whatever was picked; otherwise the remaining moves could
                // be spent on refusals.
                if (s.gameOver)
                    m = rules::Continue{};
                rules::State before = s;
                rules::Events events;
                rules::ApplyInPlace(s, m, history, random, &events);
                // Both checks give an empty text when nothing is wrong, so the joined text is
                // empty only if both pass.
                std::string broken =
                    rules::BrokenInvariant(before, s) + rules::EventsDisagree(before, events, s);
                ASSERT_EQ(broken, "") << "seed " << seed << " board " << static_cast<int>(board) << " move "
                                      << move << ": " << Describe(board, events);
                ASSERT_FALSE(history.empty());
                // The first game over leads to the continue above; one that comes after a continue
                // ends this run.
                if (s.gameOver && s.continued)
                    break;
            }
        }
}

// Starts in the middle of a move, without a drop. The mask has one bit for each cell number and
// tells the first pass where to look: without the bit for 0.2 the three 2s would count as an old
// group and stay. As the third merge of its chain this one brings 3 x 2 x 3 = 18 points.
TEST(Moves, ThePassesAloneGoOnFromTheChainTheyAreGiven) {
    rules::State s = rules_text::Board(kSquare, "222||||||");
    s.piece = P(1, {1, 2, 3});
    rules::History history{s};
    SeededRandom random(1);
    rules::Events events;
    // The chain is at two merges already, so this merge scores three times and pays a chain coin after.
    rules::ResolveInPlace(s, uint64_t{1} << Cell(kSquare, 0, 2), 2, false, history, random, &events);
    EXPECT_EQ(Lines(s), "3||||||");
    EXPECT_EQ(s.score, 18);
    EXPECT_EQ(
        Describe(kSquare, events),
        "pass:0 merge:3x2@0.0*3+18 fly:0.2>0.1/2 fly:0.1>0.0/1 grow:0.0=3 pass:1 best:18 chaincoins:1@0.0 "
        "settled piece saved+");
}

}  // namespace

// Three 4s bring 12 points, which from INT_MAX - 3 would pass the top by 9, and signed overflow is
// undefined. The coin points start just as high, so adding to them meets the same limit.
TEST(Moves, AStoredScoreNearTheTopOfAnIntStopsThereInsteadOfWrapping) {
    rules::State s = rules_text::Board(kHex, "||||||");
    s.piece = P(1, {4, 4, 4});
    s.score = INT_MAX - 3;
    s.best = INT_MAX - 3;
    s.coinPoints = INT_MAX - 3;
    rules::History history{s};
    SeededRandom random(1);
    rules::Outcome out = rules::Apply(s, rules::Drop{3}, history, random);
    EXPECT_EQ(out.state.score, INT_MAX);
    EXPECT_EQ(out.state.best, INT_MAX);
}
