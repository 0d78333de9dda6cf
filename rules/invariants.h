// What must hold after every move, for tests and fuzzing: stacks without gaps, numbers, coins, prices.
#pragma once

#include <string>

#include "rules/game_state.h"

namespace rules {

// Empty when `after` is a sound result of a move from `before`; otherwise what is wrong.
std::string BrokenInvariant(const State& before, const State& after);

}  // namespace rules
