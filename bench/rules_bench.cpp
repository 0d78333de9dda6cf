// The rules core alone: whole greedy games, the no-move test on a full board and a merge.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "board/rules_random.h"
#include "rules/apply.h"
#include "rules/greedy_player.h"
#include "rules/piece_creator.h"
#include "support/rules_text.h"

namespace {

// One whole game of the greedy player per iteration: every move previews every turn and line.
void BM_GreedyGame(benchmark::State& state, rules::Board board) {
    SeededRandom random(1);
    int64_t moves = 0;
    for (auto _ : state) {
        rules::GreedyGame game = rules::PlayGreedyGame(board, 50, random);
        moves += game.moves;
        benchmark::DoNotOptimize(game);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_GreedyGame, hexagon, rules::Board::Hexagon)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GreedyGame, square, rules::Board::Square)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The game-over test of the piece creator on a full board: the free cells of every line, then every
// shape in every turn and shift.
void BM_NoMoveTestFullBoard(benchmark::State& state, rules::Board board) {
    rules::State full = rules_text::FullBoard(board);
    for (auto _ : state) {
        benchmark::DoNotOptimize(full);
        rules::LineCounts free = rules::FreeCounts(full);
        bool over = true;
        for (int shape = 1; shape <= rules::kShapes; ++shape)
            over = over && rules::IsOutOfMove(full.board, shape, free);
        benchmark::DoNotOptimize(over);
    }
}
BENCHMARK_CAPTURE(BM_NoMoveTestFullBoard, hexagon, rules::Board::Hexagon)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_NoMoveTestFullBoard, square, rules::Board::Square)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A drop into the last three cells of a full board whose three equal numbers merge once and chain no
// further: the landing, the merge pass with its group search, rings and growth, and the pass after it
// that finds nothing.
void BM_DropWithOneMerge(benchmark::State& state, rules::Board board) {
    rules::State start = rules_text::FullBoard(board);
    for (int depth = 6; depth < 9; ++depth)
        start.number[static_cast<size_t>(rules_text::Cell(board, 3, depth))] = rules::kEmpty;
    start.piece.shape = 1;
    for (int8_t n = 1; n <= 8; ++n) {
        start.piece.numbers = {n, n, n, 0};
        rules::History history;
        SeededRandom random(1);
        rules::Outcome out = rules::Apply(start, rules::Drop{3}, history, random);
        auto merges = std::count_if(out.events.begin(), out.events.end(), [](const rules::Event& e) {
            return std::holds_alternative<rules::Merged>(e);
        });
        if (merges == 1)
            break;
    }
    for (auto _ : state) {
        rules::State s = start;
        benchmark::DoNotOptimize(rules::PreviewDrop(s, 3));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(BM_DropWithOneMerge, hexagon, rules::Board::Hexagon)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_DropWithOneMerge, square, rules::Board::Square)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
