// lumatile_monkey SEED [STEPS [FOLDER [--keep]]]: one run of the random player; a failing run prints what
// broke and the command that replays it, and leaves its script, data folder and last dump in FOLDER
// (default: the temporary folder); with --keep every run does. The exit status is 0 for a run without
// failure.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "monkey/monkey.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumatile_monkey SEED [STEPS [FOLDER [--keep]]]\n");
        return 2;
    }
    MonkeyRun run;
    run.seed = std::strtoull(argv[1], nullptr, 10);
    if (argc > 2)
        run.steps = std::atoi(argv[2]);
    run.replayFolder = argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path();
    run.keep = argc > 4 && std::string(argv[4]) == "--keep";
    // The run's own log would drown what broke; its errors fail the run anyway.
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    MonkeyResult result = RunMonkey(run);
    std::string screens;
    for (const std::string& screen : result.screens)
        screens += " " + screen;
    if (result.ok) {
        if (run.keep)
            std::printf("replay: %s\n", result.replay.c_str());
        std::printf("seed %llu: %d steps%s, nothing broke; screens:%s\n",
                    static_cast<unsigned long long>(run.seed), result.steps,
                    result.steps < run.steps ? " (then the player closed the program)" : "", screens.c_str());
        return 0;
    }
    std::printf("seed %llu FAILED: %s\nreplay: %s\n", static_cast<unsigned long long>(run.seed),
                result.failure.c_str(), result.replay.c_str());
    return 1;
}
