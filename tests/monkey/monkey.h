// The random player: from a seed it plays the whole program headless with random input over everything a
// player can reach (taps anywhere and on the buttons, drags from the piece, taps on the piece, every key,
// trips to the background), checking after every frame what a stuck or broken game breaks. A failing run
// leaves the script and the data folder that replay it with the real program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

struct MonkeyRun {
    uint64_t seed = 1;
    int steps = 300;                     // random commands
    std::filesystem::path replayFolder;  // where a failing run leaves its replay
    bool keep = false;                   // a run without failure leaves its replay too
};

struct MonkeyResult {
    bool ok = true;
    int steps = 0;                  // commands played: fewer than asked when the player closed the program
    std::string failure;            // what broke, at which step
    std::string replay;             // the command that plays the run again
    std::set<std::string> screens;  // every screen and dialog the run saw
};

MonkeyResult RunMonkey(const MonkeyRun& run);
