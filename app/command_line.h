// The program's command line (CLI11): options, their checks, the help text and --version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::filesystem::path screenshot;
    int width = 720;
    int height = 1280;
    bool sizeGiven = false;
    std::filesystem::path dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string lang;  // "zh" or "en"; empty: the desktop's language
    std::string mode;  // "hexagon" or "square": start on that board
    std::optional<int> benchFrames;
    std::optional<int64_t> simulate;  // play this many greedy games through the rules alone, then end
    std::filesystem::path script;     // play this script, then end
    std::filesystem::path ads;  // the ad sandbox's behaviour; empty: ads_sandbox.json in the data folder
    std::string configUrl;      // the configuration service's base address; empty: the setting, or none
    bool verbose = false;       // the terminal shows every log line, not only warnings and errors
    bool help = false;
    bool version = false;
};

// Parses argv; on a usage error answers nothing and writes the reason to `error` (the program exits 2).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
// What --help prints: the options and the keys.
std::string UsageText();
// What --version prints: "lumatile 1.0.0".
std::string VersionText();
