// --simulate: whole greedy games through the rules alone, and the figures of each board.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/command_line.h"
#include "rules/board_geometry.h"
#include "rules/greedy_player.h"

struct SimulationReport {
    rules::Board board;
    std::vector<rules::GreedyGame> games;
    double seconds = 0;
};

// `games` greedy games on `board`, one after the other from one source seeded with `seed`.
SimulationReport Simulate(rules::Board board, int64_t games, uint64_t seed);
void PrintReport(const SimulationReport& report, std::ostream& out);
// Runs --simulate for the board of --mode, or both: no window and no engine. Answers the exit code.
int RunSimulation(const CommandLine& cl, std::ostream& out);
