// The running game's state as one JSON object, for scripted runs and tests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// {"mode", "cells", "piece", "score", "best", "cap", "history", "gameOver"}; README "Scripted runs"
// describes every member. On the menu there are no cells, no piece and no cap.
nlohmann::ordered_json GameStateJson();
// The same on one line.
std::string DumpGameState();
