// What must hold after every move, for tests and fuzzing: stacks without gaps, numbers, coins, prices.
#pragma once

#include <string>

#include "rules/events.h"
#include "rules/game_state.h"

namespace rules {

// Empty when `after` is a sound result of a move from `before`; otherwise what is wrong.
std::string BrokenInvariant(const State& before, const State& after);

// Empty when playing the cell events of a move onto `before` gives the cells of `after`, as a scene that
// plays them back must end up; otherwise the first cell that differs. A withdraw puts back a whole board
// and is not checked.
std::string EventsDisagree(const State& before, const Events& events, const State& after);

}  // namespace rules
