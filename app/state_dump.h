// The running game's state as one JSON object, for scripted runs and tests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "services/track_event.h"

// {"mode", "cells", "piece", "score", "best", "cap", "history", "gameOver"}; README "Scripted runs"
// describes every member. On the menu there are no cells, no piece and no cap.
nlohmann::ordered_json GameStateJson();
// The same on one line. Each dump takes the tracked events recorded since the previous one.
std::string DumpGameState();
// The game takes touches and keys: no move or look of the piece plays, no dialog holds the input, and the
// game has not ended. True on the menu.
bool GameInputFree();
// Keeps a tracked event for the next dump; the program's tracking sink calls it.
void RecordTrackedEvent(const OstraLib::TrackedEvent& event);
