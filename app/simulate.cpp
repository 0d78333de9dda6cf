// The simulator: plays, times and sums up greedy games.
#include "app/simulate.h"
#include "board/rules_random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace {

// A new player's coins.
constexpr int kStartCoins = 50;

// Takes its own copy of the values because it sorts them. No values give 0.
double Percentile(std::vector<int> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The nearest rank: the smallest value with at least p of the values at or below it.
    auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    // Ranks count from 1, and the clamp keeps p = 0 from reaching below the first. For 1, 3, 5, 9
    // and p = 0.5 the rank is 2 and the answer 3, a value from the list rather than an average.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

SimulationReport Simulate(rules::Board board, int64_t games, uint64_t seed) {
    SimulationReport report{board, {}, 0};
    // `games` must not be negative, as the cast would make it huge. Reserving before the clock
    // starts keeps this allocation out of the measured time.
    report.games.reserve(static_cast<size_t>(games));
    // Made once, outside the loop: seeding it again for each game would repeat the same draws.
    SeededRandom random(seed);
    auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < games; ++i)
        report.games.push_back(rules::PlayGreedyGame(board, kStartCoins, random));
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

void PrintReport(const SimulationReport& report, std::ostream& out) {
    const auto& games = report.games;
    std::vector<int> scores;
    int64_t moves = 0, highest = 0;
    std::array<int64_t, 3> affordable{};
    std::array<int64_t, 11> reached{};
    for (const rules::GreedyGame& g : games) {
        scores.push_back(g.score);
        moves += g.moves;
        highest = std::max<int64_t>(highest, g.highest);
        // Counts games by their exact highest number; the clamp keeps the index inside the 11
        // slots.
        ++reached[static_cast<size_t>(std::clamp(g.highest, 0, 10))];
        for (size_t t = 0; t < 3; ++t)
            affordable[t] += g.affordable[t];
    }
    // At least 1, so a report without games divides by 1 and prints zeros.
    double n = std::max<double>(1, static_cast<double>(games.size()));
    double mean = 0;
    for (int s : scores)
        mean += s / n;
    // A percentage of all moves in all games, or 0 when there were none.
    auto share = [&](int64_t count) {
        return moves ? 100.0 * static_cast<double>(count) / static_cast<double>(moves) : 0;
    };
    out << fmt::format("{}: {} games in {:.3f} s, {:.1f} games per second\n",
                       report.board == rules::Board::Hexagon ? "hexagon" : "square", games.size(),
                       report.seconds,
                       report.seconds > 0 ? static_cast<double>(games.size()) / report.seconds : 0);
    out << fmt::format("  moves per game: {:.1f}\n", static_cast<double>(moves) / n);
    out << fmt::format("  score: mean {:.1f}, median {:.0f}, 90th percentile {:.0f}\n", mean,
                       Percentile(scores, 0.5), Percentile(scores, 0.9));
    out << fmt::format("  highest number reached: {}{}; games reaching", highest,
                       highest == 10 ? " (a bomb)" : "");
    // Sums the exact counts from k upwards. Highest numbers of 5, 7, 7 and 10 print 100% for 5,
    // 75% for 6 and 7, and 25% from 8 on.
    for (int k = 5; k <= 10; ++k) {
        int64_t atLeast = 0;
        for (int j = k; j <= 10; ++j)
            atLeast += reached[static_cast<size_t>(j)];
        out << fmt::format(" {}: {:.0f}%", k, 100.0 * static_cast<double>(atLeast) / n);
    }
    out << "\n";
    out << fmt::format(
        "  tools affordable (share of moves): hammer {:.1f}%, refresh {:.1f}%, withdraw {:.1f}%\n",
        share(affordable[0]), share(affordable[1]), share(affordable[2]));
}

// cl.simulate must hold a count. Each test excludes one board, so a mode naming neither runs both.
int RunSimulation(const CommandLine& cl, std::ostream& out) {
    std::vector<rules::Board> boards;
    if (cl.mode != "square")
        boards.push_back(rules::Board::Hexagon);
    if (cl.mode != "hexagon")
        boards.push_back(rules::Board::Square);
    // Simulate seeds afresh for each board, so the second starts from cl.seed as it would alone.
    for (rules::Board board : boards)
        PrintReport(Simulate(board, *cl.simulate, cl.seed), out);
    return 0;
}
