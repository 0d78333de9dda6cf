// The back table: every screen and dialog that Back and Esc reach, topmost first, with what one step back
// does there and whether it holds the game's input while it is up. A new dialog adds its row here.
#pragma once

#include <functional>
#include <vector>

struct BackRow {
    const char* name;
    std::function<bool()> shown;
    // One step back on this screen; false: the program is to end (the menu's second press).
    std::function<bool()> back;
    // Up over the game screen, it holds the game's input (and a return from the background does not
    // open the pause over it).
    bool holdsInput = false;
};

// The topmost row that is shown, or none.
const BackRow* TopShown(const std::vector<BackRow>& rows);
// Whether a shown row holds the game's input.
bool AnyHoldingShown(const std::vector<BackRow>& rows);
