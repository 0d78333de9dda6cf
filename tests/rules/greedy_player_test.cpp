// The greedy player and the simulator built on it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/simulate.h"
#include "board/rules_random.h"
#include "rules/greedy_player.h"
#include "support/rules_text.h"

namespace {

// Pits the greedy player against small boards whose best drop can be worked out by hand, then
// plays whole games and a command-line simulation with it. The first test fixes what a single
// choice returns, the second relies on equal seeds giving equal games, and the third goes from
// arguments through ParseCommandLine to the report that RunSimulation writes. Each test builds its
// own input, so they share no state.
TEST(GreedyPlayer, TakesTheDropThatScoresMostAndTheFirstOfEqualOnes) {
    struct Case {
        rules::Board board;
        const char* cells;
        std::initializer_list<int> numbers;
        int turns, line, points;
    };
    const Case cases[] = {
        {rules::Board::Square, "||||22||", {2, 5, 6}, 0, 3, 6},    // the 2 lands on top, beside the pair
        {rules::Board::Square, "||||22||", {5, 6, 2}, 1, 5, 6},    // a quarter turn lays the 2 beside them
        {rules::Board::Square, "||||||", {1, 2, 3}, 0, 0, 0},      // nothing scores: the leftmost line
        {rules::Board::Hexagon, "44||||||", {4, 1, 2}, 0, 1, 12},  // the lowest 4 of the piece touches
    };
    for (const Case& c : cases) {
        rules::State s = rules_text::Board(c.board, c.cells);
        s.piece.shape = 1;
        size_t k = 0;
        for (int n : c.numbers)
            s.piece.numbers[k++] = static_cast<int8_t>(n);
        std::optional<rules::GreedyChoice> choice = rules::ChooseGreedy(s);
        ASSERT_TRUE(choice) << c.cells;
        EXPECT_EQ(choice->turns, c.turns) << c.cells;
        EXPECT_EQ(choice->line, c.line) << c.cells;
        EXPECT_EQ(choice->points, c.points) << c.cells;
    }
}

TEST(GreedyPlayer, AGameRunsToItsEndAndASeedRepeatsIt) {
    for (rules::Board board : {rules::Board::Hexagon, rules::Board::Square}) {
        // Two generators with one seed, because a game uses up draws: with a shared one the second
        // game would start further along.
        SeededRandom a(5), b(5);
        rules::GreedyGame first = rules::PlayGreedyGame(board, 50, a);
        rules::GreedyGame again = rules::PlayGreedyGame(board, 50, b);
        EXPECT_GT(first.moves, 5);
        EXPECT_EQ(first.moves, again.moves);
        EXPECT_EQ(first.score, again.score);
        EXPECT_GE(first.highest, 5);
        EXPECT_LE(first.affordable[0], first.moves);
    }
}

TEST(Simulate, TheCommandLineTakesACountAndTheReportNamesEachBoard) {
    std::string error;
    const char* argv[] = {"lumatile", "--simulate", "3", "--seed", "8", "--mode", "square"};
    std::optional<CommandLine> cl = ParseCommandLine(7, const_cast<char**>(argv), error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->simulate, 3);
    std::ostringstream out;
    EXPECT_EQ(RunSimulation(*cl, out), 0);
    // --mode square limits the run to one board, so the other name must be absent.
    EXPECT_EQ(out.str().find("hexagon"), std::string::npos);
    EXPECT_NE(out.str().find("square: 3 games in"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("score: mean"), std::string::npos);
    const char* bad[] = {"lumatile", "--simulate", "-1"};
    EXPECT_FALSE(ParseCommandLine(3, const_cast<char**>(bad), error));
    EXPECT_NE(error.find("--simulate"), std::string::npos);
}

}  // namespace
