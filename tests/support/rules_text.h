// Boards and events as short text for the rule tables: "12|3||||45|" lists each line's numbers from its
// top, lines from the left; cells are written line.depth (3.0 is the top cell of the middle line).
#pragma once

#include <string>
#include <string_view>

#include "rules/events.h"
#include "rules/game_state.h"

namespace rules_text {

rules::State Board(rules::Board board, std::string_view lines);
std::string Lines(const rules::State& state);
// The cell `depth` cells below the top of `line`.
int Cell(rules::Board board, int line, int depth);
std::string CellName(rules::Board board, int cell);
// The events one per word, strips left out unless asked for.
std::string Describe(rules::Board board, const rules::Events& events, bool strips = false);
// A full board without any group of three.
rules::State FullBoard(rules::Board board);

}  // namespace rules_text
